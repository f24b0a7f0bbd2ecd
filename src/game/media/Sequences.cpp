#include "game/media/Sequences.h"

void Sequences::Start() {
  home_ = cube->position();
  playSequence();
}

void Sequences::playSequence() {
  auto* c = cube;
  const eng::Vec3 away = home_ + eng::Vec3{moveBy, 0, 0};
  const double t = stepTime;
  eng::tween::move(c, away, t * 2).onComplete([this, c, t] {
    eng::tween::scale(c, 1.5f, t).onComplete([this, c, t] {
      eng::tween::color(c, eng::Color::hex(0xFECA57), t).onComplete([this, c, t] {
        eng::tween::move(c, home_, t * 2).onComplete([this, c, t] {
          eng::tween::scale(c, 1.0f, t).onComplete([this, c, t] {
            eng::tween::color(c, eng::Color::white(), t).onComplete([this] {
              ++sequencesPlayed;
              playSequence();
            });
          });
        });
      });
    });
  });
}

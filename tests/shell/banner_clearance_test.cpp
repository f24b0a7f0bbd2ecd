// The house banner strip stays at the top of every screen once the ads run. Nothing a child
// has to see or press may sit under it: every button, drag target and text of every scene of
// the build list, shown now or later, keeps clear of the strip.
#include <sstream>

#include "app/game.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "shell_fixture.h"

namespace {

struct Box {
  float left, right, bottom, top;
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

Box boxAt(const eng::GameObject* o, eng::Vec2 size) {
  auto p = o->position();
  auto s = o->lossyScale();
  float w = size.x * std::abs(s.x) / 2, h = size.y * std::abs(s.y) / 2;
  return {p.x - w, p.x + w, p.y - h, p.y + h};
}

eng::Vec2 spriteSize(const eng::GameObject* o) {
  auto* s = o->GetComponent<eng::SpriteRenderer>();
  return s ? s->size : eng::Vec2{0, 0};
}

bool underBanner(const eng::GameObject* o) {
  for (auto* p = o; p; p = p->parent())
    if (p->name() == "houseBanner") return true;
  return false;
}

// Buttons, drag targets and texts of the scene (hidden ones included: they show later) that
// the strip would cover.
std::vector<std::string> covered(mm::GameDriver& d, const Box& strip) {
  std::vector<std::string> found;
  for (auto* o : d.engine().allObjects()) {
    if (underBanner(o)) continue;
    std::vector<Box> parts;
    if (auto* b = o->GetComponent<eng::Button>())
      parts.push_back(boxAt(o, b->size.x > 0 ? b->size : spriteSize(o)));
    if (o->GetComponent<eng::Collider>() && o->GetComponent<eng::SpriteRenderer>())
      parts.push_back(boxAt(o, spriteSize(o)));
    if (auto* t = o->GetComponent<eng::TextLabel>(); t && !t->text.empty()) {
      // The label's line; its width is not known here, so take the widest it may wrap to.
      float w = t->maxWidth > 0 ? t->maxWidth : 0.3f * t->fontSize * t->text.size();
      parts.push_back(boxAt(o, {w, t->fontSize}));
    }
    for (const auto& box : parts)
      if (box.overlaps(strip)) {
        std::ostringstream line;
        line << o->name() << " at y " << o->position().y << " (top " << box.top << ")";
        found.push_back(line.str());
        break;
      }
  }
  return found;
}

}  // namespace

TEST(BannerClearance, NothingAChildNeedsIsUnderTheBannerOnAnyScene) {
  testing_support::TempDir dir;
  {
    mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "Showcase"});
    d.engine().settings().SetInt("PolicyOff", 100);
    d.engine().settings().SetInt("unlock", 1);
  }
  mm::GameDriver d({.game = app::game(), .dataDir = dir.path()});
  d.wait(1.2);
  if (d.find("adCloseButton")) d.tap("adCloseButton");
  d.loadScene("Selection");
  d.frames(3);
  auto* banner = d.find("bannerStrip");
  ASSERT_NE(banner, nullptr) << "the mode selection shows the banner";
  Box strip = boxAt(banner, spriteSize(banner));

  for (const auto& entry : d.engine().buildList()) {
    SCOPED_TRACE(entry.name);
    d.loadScene(entry.name);
    d.frames(2);
    if (d.find("adCloseButton")) d.tap("adCloseButton");
    ASSERT_NE(d.find("bannerStrip"), nullptr) << "the banner stays across loads";
    auto found = covered(d, strip);
    std::ostringstream all;
    for (const auto& f : found) all << "\n  " << f;
    EXPECT_TRUE(found.empty()) << "under the banner:" << all.str();
  }
}

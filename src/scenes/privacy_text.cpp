#include "scenes/privacy_text.h"

#include "engine/game_object.h"
#include "engine/sprite.h"

namespace scenes {

float privacyText(eng::Scene& s, eng::GameObject* card, float top, int order) {
  using namespace kit;
  // The title keeps clear of the speaker button in the corner.
  auto* title = text(s, "policyTitle", Msg{"policy.title"}, {0, top, 0}, 0.5f, palette::navy, order,
                     card, 4.4f)
                    ->GetComponent<eng::TextLabel>();
  title->bold = true;
  title->box = {4.4f, 1.0f};
  text(s, "policyStored", Msg{"policy.stored"}, {0, top - 1.35f, 0}, kReadableText, palette::navy,
       order, card, 5.6f);
  text(s, "policySends", Msg{"policy.sends"}, {0, top - 2.85f, 0}, kReadableText, palette::navy,
       order, card, 5.6f);
  text(s, "policyAds", Msg{"policy.ads"}, {0, top - 4.15f, 0}, kReadableText, palette::navy, order,
       card, 5.6f);
  text(s, "policyRemove", Msg{"policy.remove"}, {0, top - 5.45f, 0}, kReadableText, palette::navy,
       order, card, 5.6f);
  return 5.45f;
}

}  // namespace scenes

#include "scenes/privacy_text.h"

namespace scenes {

namespace {

constexpr const char* kPolicyTitle = "Privacy, for grown-ups";
constexpr const char* kPolicyStored =
    "Money Machines keeps a few things on this device only: your child's progress, the PIN of "
    "the pretend card, your answers here, and when it last asked you for a rating.";
constexpr const char* kPolicySends =
    "The game sends nothing anywhere. There are no accounts, no tracking and no chat.";
constexpr const char* kPolicyRemove = "Removing the game from the device removes all of it.";
constexpr const char* kPolicyAds =
    "Its \"ads\" are the game's own little panels with tips, made here and shown without any "
    "network.";

}  // namespace

float privacyText(eng::Scene& s, eng::GameObject* card, float top, int order) {
  using namespace kit;
  text(s, "policyTitle", kPolicyTitle, {0, top, 0}, 0.5f, palette::navy, order, card, 5.7f)
      ->GetComponent<eng::TextLabel>()
      ->bold = true;
  text(s, "policyStored", kPolicyStored, {0, top - 1.35f, 0}, kReadableText, palette::navy, order,
       card, 5.6f);
  text(s, "policySends", kPolicySends, {0, top - 2.85f, 0}, kReadableText, palette::navy, order,
       card, 5.6f);
  text(s, "policyAds", kPolicyAds, {0, top - 4.15f, 0}, kReadableText, palette::navy, order, card,
       5.6f);
  text(s, "policyRemove", kPolicyRemove, {0, top - 5.45f, 0}, kReadableText, palette::navy, order,
       card, 5.6f);
  return 5.45f;
}

}  // namespace scenes

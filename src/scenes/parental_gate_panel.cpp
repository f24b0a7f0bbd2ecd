#include "scenes/parental_gate_panel.h"

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/shell/ParentalGate.h"
#include "scenes/shell_panels.h"

namespace scenes {

using namespace kit;

ParentalGate* parentalGate(eng::Scene& s, std::function<void(bool)> decided, int order) {
  auto* root = dimmer(s, "parentalGate", order);
  root->setLayer(eng::Layer::UI);
  auto* gate = root->AddComponent<ParentalGate>();
  auto* card = panel(s, "gateCard", "panel.svg", {0, -0.25f, 0}, {6.2f, 9.1f}, order + 1, root);
  screenText(s, "gateTitle", Msg{"gate.title"}, {0, 3.95f, 0}, 0.45f, palette::navy, order + 2,
             card, 5.6f, true);
  gate->question =
      screenText(s, "gateQuestion", "", {0, 3.1f, 0}, 0.34f, palette::navy, order + 2, card, 5.6f)
          ->GetComponent<eng::TextLabel>();
  sprite(s, "gateField", "atm_field.svg", {0, 1.95f, 0}, {4.4f, 0.9f}, order + 2, card)
      ->setLayer(eng::Layer::UI);
  gate->entry =
      screenText(s, "gateEntry", "", {0, 1.95f, 0}, 0.5f, palette::navy, order + 3, card, 0, true)
          ->GetComponent<eng::TextLabel>();
  gate->message =
      screenText(s, "gateMessage", "", {0, 1.2f, 0}, 0.28f, palette::navy, order + 2, card, 5.6f)
          ->GetComponent<eng::TextLabel>();

  // Keys as big and as far apart as the child's keypads: a grown-up's thumb misses as often.
  const float key = 0.95f, step = key + 0.17f;
  auto addKey = [&](const std::string& name, const std::string& picture, int row, int col,
                    std::function<void()> fn, const auto& label, float labelSize,
                    eng::Color ink = palette::navy) {
    eng::GameObject* b = button(s, name, picture, {(col - 1) * step, 0.5f - row * step, 0},
                                {key, key}, order + 3, std::move(fn), label, labelSize, card, ink);
    gate->pad.push_back(b->GetComponent<eng::Button>());
  };
  for (int d = 0; d <= 9; ++d) {
    int row = d == 0 ? 3 : (d - 1) / 3, col = d == 0 ? 1 : (d - 1) % 3;
    addKey(
        "gateKey" + std::to_string(d), "key_digit.svg", row, col,
        [gate, d] { gate->EnterDigit(d); }, std::to_string(d), 0.5f);
  }
  addKey(
      "gateKeyDelete", "gate_key_delete.svg", 3, 0, [gate] { gate->Delete(); }, Msg{"gate.delete"},
      0.24f);
  addKey(
      "gateKeyOk", "gate_key_ok.svg", 3, 2, [gate] { gate->Enter(); }, Msg{"gate.ok"}, 0.36f,
      palette::white);
  button(
      s, "gateCloseButton", "btn_secondary.svg", {0, -3.95f, 0}, {2.6f, 0.9f}, order + 3,
      [gate] { gate->Close(); }, Msg{"gate.close"}, 0.32f, card, palette::navy);

  gate->onDecided = std::move(decided);
  gate->Begin();
  return gate;
}

void askGrownUp(std::function<void(bool)> decided) {
  auto& e = eng::Engine::current();
  if (!e.scene() || e.Find("parentalGate")) {
    if (decided) decided(false);
    return;
  }
  auto* gate = parentalGate(*e.scene(), nullptr);
  gate->onDecided = [root = &gate->gameObject(), decided = std::move(decided)](bool passed) {
    eng::Destroy(root);
    if (decided) decided(passed);
  };
}

}  // namespace scenes

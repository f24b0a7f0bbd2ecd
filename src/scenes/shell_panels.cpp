#include "scenes/shell_panels.h"

#include "engine/game_object.h"
#include "engine/ui.h"

namespace shell {

using namespace kit;

LoadingPanel loadingPanel(eng::Scene& s, int order) {
  LoadingPanel out;
  out.panel = ui::dimmer(s, "loadingScreen", order);
  auto* card = panel(s, "loadingCard", "panel.svg", {0, 0, 0}, {5.6f, 3.6f}, order + 1, out.panel);
  text(s, "loadingText", Msg{"loading.text"}, {0, 0.75f, 0}, 0.5f, palette::navy, order + 2, card);
  auto* bar = s.create("loadingSilder", card, {0, -0.45f, 0});
  out.slider = bar->AddComponent<eng::Slider>();
  out.slider->minValue = 0;
  out.slider->maxValue = 10;  // the controllers open the next scene at 10
  out.slider->setValue(0);
  out.slider->size = {4.4f, 0.6f};
  out.slider->trackPicture = "shell_bar_track.svg";
  out.slider->fillPicture = "shell_bar_fill.svg";
  out.slider->order = order + 2;
  out.panel->setLayer(eng::Layer::UI);
  out.panel->SetActive(false);
  return out;
}

}  // namespace shell

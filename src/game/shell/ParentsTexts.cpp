#include "game/shell/ParentsTexts.h"

#include <map>

namespace shell {

namespace {

const std::map<std::string, std::string>& english() {
  static const std::map<std::string, std::string> texts = {
      {"gate.title", "For grown-ups"},
      {"gate.ask", "Type these numbers: {{numbers}}"},
      {"gate.incomplete", "Type all three numbers, then OK."},
      {"gate.wrong", "That was not it. Here are new numbers."},
      {"gate.wait", "Too many tries. Please wait {{seconds}} seconds."},
      {"gate.ok", "OK"},
      {"gate.delete", "Delete"},
      {"gate.close", "Close"},
      {"menu.grownUps", "Grown-ups"},
      {"policy.parentsLine",
       "Grown-ups: the game's settings and your privacy choices are in the parents' area, behind "
       "the small \"Grown-ups\" button on the menu."},
      {"parents.title", "Parents' area"},
      {"parents.done", "Done"},
      {"parents.language", "Language"},
      {"parents.voice", "Spoken instructions"},
      {"parents.music", "Music"},
      {"parents.effects", "Sound effects"},
      {"parents.ads", "Personalised ads"},
      {"parents.adsNote",
       "The game's panels are its own tips, shown without any network. Off unless you turn it "
       "on here."},
      {"parents.on", "On"},
      {"parents.off", "Off"},
      {"parents.openAll", "Open all lessons and machines"},
      {"parents.openAllDone", "Every lesson and machine is open."},
      {"parents.reset", "Reset all progress"},
      {"parents.resetAsk",
       "Reset all progress? Every lesson locks again and the card's PIN goes back to {{pin}}."},
      {"parents.resetAskAgain", "Are you sure? This cannot be undone."},
      {"parents.resetYes", "Reset"},
      {"parents.resetYesAgain", "Yes, reset"},
      {"parents.resetKeep", "Keep it"},
      {"parents.resetDone", "All progress is reset. The PIN is {{pin}} again."},
      {"parents.privacy", "Privacy"},
      {"parents.privacyClose", "Close"},
  };
  return texts;
}

std::string fill(std::string text, const TextValues& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "{{" + name + "}}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.replace(at, mark.size(), value);
      at += value.size();
    }
  }
  return text;
}

}  // namespace

std::string parentsText(const std::string& id, const TextValues& values) {
  auto it = english().find(id);
  return it == english().end() ? id : fill(it->second, values);
}

}  // namespace shell

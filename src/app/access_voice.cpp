#include "app/access_voice.h"

#include <utility>

#include "game/media/VoicePlayer.h"

namespace app {

namespace {
// Words no message holds (a key's digit) are said through a message that is only them.
constexpr const char* kWordsMessage = "focus.words";
// The vending keys' letters and OK, which no message shows, have messages of their own to be
// said by: a letter alone is said as the language names it, and a word is no digit.
constexpr std::pair<const char*, const char*> kKeyWords[] = {
    {"A", "focus.key.A"}, {"B", "focus.key.B"}, {"C", "focus.key.C"}, {"OK", "focus.key.OK"}};
}  // namespace

void installAccessVoice(eng::Engine& engine) {
  eng::FocusRoute& route = engine.focus();
  route.sayName = [&engine](const eng::SpokenName& name) {
    if (name.text.empty()) return;
    VoicePlayer& voice = VoicePlayer::of(engine);
    std::vector<std::pair<std::string, eng::TextArgs>> said;
    // A setting's value is said after the row it sets.
    if (!name.rowId.empty()) said.emplace_back(name.rowId, name.rowArgs);
    if (!name.messageId.empty()) {
      said.emplace_back(name.messageId, name.args);
      return voice.sayAside(std::move(said));
    }
    for (const auto& [words, id] : kKeyWords)
      if (name.text == words) {
        said.emplace_back(id, eng::TextArgs{});
        return voice.sayAside(std::move(said));
      }
    said.emplace_back(kWordsMessage, eng::TextArgs{{"words", name.text}});
    voice.sayAside(std::move(said));
  };
  route.instruction = [&engine] {
    std::string out;
    if (!VoicePlayer::instance) return out;
    for (const auto& [id, args] : VoicePlayer::instance->current()) {
      if (id.empty()) continue;
      const std::string line = engine.catalog().text(id, args);
      out += (out.empty() || line.empty() ? "" : " ") + line;
    }
    return out;
  };
}

}  // namespace app

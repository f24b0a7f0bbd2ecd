#include "app/access_voice.h"

#include "game/media/VoicePlayer.h"

namespace app {

namespace {
// Words no message holds (a key's digit) are said through a message that is only them.
constexpr const char* kWordsMessage = "focus.words";
}  // namespace

void installAccessVoice(eng::Engine& engine) {
  eng::FocusRoute& route = engine.focus();
  route.sayName = [&engine](const eng::SpokenName& name) {
    if (name.text.empty()) return;
    VoicePlayer& voice = VoicePlayer::of(engine);
    if (!name.messageId.empty())
      voice.say(name.messageId, name.args);
    else
      voice.say(kWordsMessage, {{"words", name.text}});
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

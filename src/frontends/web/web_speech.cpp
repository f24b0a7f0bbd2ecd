#include "frontends/web/web_speech.h"

#include "frontends/web/web_bridge.h"

namespace mmweb {

bool WebSpeech::has(const std::string& tag) { return mm_speech_has(tag.c_str()) != 0; }

void WebSpeech::speak(const std::string& text, const std::string& tag, float rate) {
  mm_speech_speak(text.c_str(), tag.c_str(), rate);
}

void WebSpeech::cancel() { mm_speech_cancel(); }

eng::DeviceVoice::State WebSpeech::state() {
  switch (mm_speech_state()) {
    case 1:
      return State::Speaking;
    case 2:
      return State::Done;
    case 3:
      return State::Failed;
    default:
      return State::Idle;
  }
}

}  // namespace mmweb

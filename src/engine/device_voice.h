#pragma once
// A voice of the device itself (the browser's speechSynthesis), for the front ends that have
// one. The game speaks through it only where a grown-up chose it and the device has a voice
// for the language that runs on the device itself; the game's own clips stay the fallback.
#include <string>

namespace eng {

class DeviceVoice {
 public:
  enum class State { Idle, Speaking, Done, Failed };
  virtual ~DeviceVoice() = default;
  // Whether a voice for this language ("pt-BR", else any "pt") runs on the device, with no
  // server hearing the text.
  virtual bool has(const std::string& tag) = 0;
  // Starts saying `text`, cutting off whatever it said before; `rate` 1 is the voice's own pace.
  virtual void speak(const std::string& text, const std::string& tag, float rate) = 0;
  virtual void cancel() = 0;
  // How the last utterance went; Failed when the device could not say it (or never began).
  virtual State state() = 0;
};

// The device voice the front end installed, or null (the desktop; headless unless a test
// installs one). The front end keeps it alive while it is installed.
DeviceVoice* deviceVoice();
void installDeviceVoice(DeviceVoice* voice);

}  // namespace eng

#pragma once
// The browser's own voices (speechSynthesis) as the device voice, through the page's script:
// only a voice that runs on the device (localService), never one that sends the text away.
#include "engine/device_voice.h"

namespace mmweb {

class WebSpeech : public eng::DeviceVoice {
 public:
  bool has(const std::string& tag) override;
  void speak(const std::string& text, const std::string& tag, float rate) override;
  void cancel() override;
  State state() override;
};

}  // namespace mmweb

#include "engine/device_voice.h"

namespace eng {

namespace {
DeviceVoice* g_voice = nullptr;
}

DeviceVoice* deviceVoice() { return g_voice; }
void installDeviceVoice(DeviceVoice* voice) { g_voice = voice; }

}  // namespace eng

// The installed audio device.
#include "engine/audio/AudioDevice.h"

#include "engine/audio/HeadlessAudioDevice.h"

namespace Engine {

namespace {

HeadlessAudioDevice& Headless() {
    static HeadlessAudioDevice device;
    return device;
}

IAudioDevice* installed = nullptr;

}  // namespace

IAudioDevice& AudioDevice::Current() { return installed != nullptr ? *installed : Headless(); }

void AudioDevice::Install(IAudioDevice* device) { installed = device; }

}  // namespace Engine

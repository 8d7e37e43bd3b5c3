// The device every audio source plays through: the headless one until a backend installs its own.
#pragma once

#include "engine/audio/IAudioDevice.h"

namespace Engine {

class AudioDevice {
public:
    AudioDevice() = delete;

    static IAudioDevice& Current();
    // The device must outlive its installation; null puts the headless device back.
    static void Install(IAudioDevice* device);
};

}  // namespace Engine

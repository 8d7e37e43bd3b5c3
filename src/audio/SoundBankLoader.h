// Reads the sound bank from assets/SoundBank.json and the WAV files it names (the build
// synthesises them into assets/sounds/). A bad file falls back to the built-in copy; a clip that
// cannot be read leaves its slot silent. Every problem names the file, the field and the value.
#pragma once

#include "audio/SoundBank.h"

#include "gameplay/assets/AssetReport.h"

#include "engine/assets/AssetSource.h"
#include <memory>

namespace Tovrelune::Audio {

class SoundBankLoader {
public:
    SoundBankLoader() = delete;

    static constexpr const char* FileName = "SoundBank.json";

    // From the game's assets folder; every problem is written to the log. Never null.
    static std::shared_ptr<const SoundBank> Load();
    // From `source` (clip names are relative to its root); problems go to `report` only. Never null: at
    // worst every slot is silent.
    static std::shared_ptr<const SoundBank> Load(const Engine::AssetSource& source, Gameplay::AssetReport& report);
};

}  // namespace Tovrelune::Audio

// Uniform random numbers for components, drawn from the game's one shared source (the same one
// the creature model uses), so a test that installs a scripted source controls every roll.
#pragma once

#include "base/RandomSource.h"

namespace Engine {

class Random {
public:
    Random() = delete;

    // A uniform float in [min, max]; min when max <= min.
    static float Range(float min, float max) { return Source().Range(min, max); }
    // A uniform float in [0, 1].
    static float Value() { return Source().Range(0.0f, 1.0f); }
    // A uniform index in [0, count); 0 when count <= 0.
    static int Index(int count) { return Source().Index(count); }

    static Base::IRandomSource& Source() { return Base::SharedRandom(); }
    // Installs a source (it must outlive its installation); null restores the default.
    static void SetSource(Base::IRandomSource* source) { Base::SetSharedRandom(source); }
};

}  // namespace Engine

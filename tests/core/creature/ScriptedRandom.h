// A random source that plays back the rolls a test scripts, and counts what was asked.
#pragma once

#include "base/RandomSource.h"

#include <deque>

namespace TestSupport {

class ScriptedRandom final : public Base::IRandomSource {
public:
    std::deque<int> indices;      // answers to Index, in order; 0 once exhausted
    std::deque<float> fractions;  // answers to Range as a fraction of the range; 1 (the top) once exhausted
    int indexCalls = 0;
    int rangeCalls = 0;

    int Index(int count) override {
        ++indexCalls;
        if (indices.empty()) return 0;
        const int value = indices.front();
        indices.pop_front();
        return value < count ? value : count - 1;
    }

    float Range(float min, float max) override {
        ++rangeCalls;
        float fraction = 1.0f;
        if (!fractions.empty()) {
            fraction = fractions.front();
            fractions.pop_front();
        }
        return min + (max - min) * fraction;
    }
};

}  // namespace TestSupport

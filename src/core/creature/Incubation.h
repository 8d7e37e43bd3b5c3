// How the player broods the current egg: warmth and humidity, locked once confirmed.
#pragma once

#include "core/creature/Genetics.h"

#include <string>
#include <string_view>

namespace Tovrelune::Core::Creature {

// Persisted record; fields are the save's keys, in order.
struct Incubation {
    float warmth = 0.0f;     // -1 cool .. +1 warm, in steps of 0.25
    float humidity = 0.0f;   // -1 dry .. +1 humid, in steps of 0.2
    bool confirmed = false;  // the player validated the setting; the sliders no longer move

    // warmth x 4, rounded halves to even (-4..+4).
    int WarmthSteps() const;
    // 0..100 in tens.
    int HumidityPercent() const;

    // False once confirmed or when the clamped step leaves the warmth unchanged; true when it moved.
    bool SetWarmthSteps(int crans);
    // False once confirmed or when the rounded percentage leaves the humidity unchanged; true when it moved.
    bool SetHumidityPercent(int pourcent);
    // Locks the record: true the first time, false when already confirmed.
    bool Confirm();

    // The genes after brooding (warmth trades wisdom for vigor and size, humidity moves capacity and hue);
    // a default record untouched by brooding when genes is null. The argument itself is not changed.
    Genetics ApplyTo(const Genetics* genes) const;

    // "Sec", "Tempéré" or "Humide".
    std::string_view HumidityLabel() const;

    // `low` at or below -0.5, `high` at or above 0.5, else `middle` (returns one of its arguments).
    static std::string_view Describe(float value, std::string_view low, std::string_view middle, std::string_view high);

    // The warmth as a temperature offset: "+12,5 °C", "−25 °C" (U+2212), "0 °C".
    static std::string SignedDegrees(int crans);
};

}  // namespace Tovrelune::Core::Creature

// Brooding settings and their effect on the inherited traits at hatching.
#include "core/creature/Incubation.h"

#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tovrelune::Core::Creature {

namespace {

// Converts the two brooding settings to slider positions and back, then to trait changes and
// display text. The setters snap their input to a step and refuse once Confirm has locked the
// record. ApplyTo does not look at the lock: it works from the current settings and returns an
// adjusted copy of the genes.
constexpr int MaxWarmthSteps = 4;
constexpr float WarmthPerStep = 0.25f;
constexpr int HumiditySteps = 10;                 // 0 % .. 100 % in tens
constexpr float LabelEdge = 0.5f;                 // at or beyond it a setting is noticeable
constexpr long long TenthsOfDegreePerStep = 125;  // 12.5 degrees a step

}  // namespace

int Incubation::WarmthSteps() const { return Base::RoundHalfToEven(warmth * 4.0f); }

// Shifts -1..+1 to 0..10 tens before scaling: humidity 0.2 gives 1.2 x 5 = 6, so 60.
int Incubation::HumidityPercent() const { return Base::RoundHalfToEven((humidity + 1.0f) * 5.0f) * 10; }

bool Incubation::SetWarmthSteps(int crans) {
    if (confirmed) return false;
    // Clamping comes before scaling, so a request for 9 steps becomes 4 and warmth 1.0.
    const float next = static_cast<float>(std::clamp(crans, -MaxWarmthSteps, MaxWarmthSteps)) * WarmthPerStep;
    if (Base::WithinFloatTolerance(next, warmth)) return false;
    warmth = next;
    return true;
}

bool Incubation::SetHumidityPercent(int pourcent) {
    if (confirmed) return false;
    // Snaps to the nearest ten: 47 becomes 5 tens, while 25 sits on a half and goes to the even 2
    // tens. Five tens then map to humidity 0.
    const int tens = std::clamp(Base::RoundHalfToEven(static_cast<float>(pourcent) / 10.0f), 0, HumiditySteps);
    const float next = static_cast<float>(tens * 10) / 50.0f - 1.0f;
    if (Base::WithinFloatTolerance(next, humidity)) return false;
    humidity = next;
    return true;
}

bool Incubation::Confirm() {
    if (confirmed) return false;
    confirmed = true;
    return true;
}

Genetics Incubation::ApplyTo(const Genetics* genes) const {
    if (genes == nullptr) return Genetics{};
    Genetics result = *genes;
    const float w = warmth;
    const float h = humidity;
    // Full warmth turns vigor 1.0 into 1.08, wisdom 1.0 into 0.92 and size 1.0 into 1.1. Each
    // trait is clamped separately, so a gain cut off at its bound does not soften the matching
    // loss.
    result.vigor = std::clamp(result.vigor + w * 0.08f, 0.55f, 1.8f);
    result.wisdom = std::clamp(result.wisdom - w * 0.08f, 0.55f, 1.8f);
    result.size = std::clamp(result.size + w * 0.1f, 0.75f, 1.35f);
    result.capacity = std::clamp(result.capacity + h * 0.06f, 0.35f, 1.0f);
    // Humidity lowers the hue, which wraps below zero: 0.02 at humidity 1 gives -0.03, then 0.97.
    const float hue = result.hue - h * 0.05f;
    result.hue = std::clamp(hue - std::floor(hue), 0.0f, 1.0f);
    return result;
}

std::string_view Incubation::HumidityLabel() const { return Describe(humidity, "Sec", "Tempéré", "Humide"); }

std::string_view Incubation::Describe(float value, std::string_view low, std::string_view middle,
                                      std::string_view high) {
    if (value <= -LabelEdge) return low;
    if (value >= LabelEdge) return high;
    return middle;
}

// The step is widened to long long before its sign is dropped, so even the smallest int has an
// absolute value that fits.
std::string Incubation::SignedDegrees(int crans) {
    if (crans == 0) return "0 °C";
    // A whole number of tenths, so at most one decimal is ever written.
    const long long tenths = std::llabs(static_cast<long long>(crans)) * TenthsOfDegreePerStep;
    std::string text = crans > 0 ? "+" : "\u2212";
    // Three steps are 375 tenths, written as 37 then ",5"; two steps are 250 tenths, written as 25
    // with no decimal.
    text += std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += ',';
        text += static_cast<char>('0' + tenths % 10);
    }
    text += " °C";
    return text;
}

}  // namespace Tovrelune::Core::Creature

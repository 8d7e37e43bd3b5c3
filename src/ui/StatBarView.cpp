// Painting one gauge: overfeed, arrow, fill and label, each written only when it changes.
#include "ui/StatBarView.h"

#include "base/Numbers.h"
#include "ui/HudWidgets.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

// Paints a gauge from raw values in four independent steps: overfeed, arrow, fill and label. Each
// step compares its result with the one it last painted and skips a missing widget. The remembered
// values start outside the range a gauge produces, so the first call paints the widgets that are
// set.
void StatBarView::SetValue(const Core::Stats::StatDefinition& definition, float value, float fullValue, float maxValue,
                           float criticalValue, StatTrend trend) {
    if (fullValue <= 0.0f) fullValue = 100.0f;

    if (Engine::Image* image = overfeedFill.Get()) {
        // With a full value of 100 and a maximum of 150, a value of 120 fills 20 / 50 = 0.4. When
        // the maximum leaves no room above full, the ratio is 0 and the division is skipped.
        const float room = maxValue - fullValue;
        const float ratio = room <= 0.0f ? 0.0f : std::clamp((value - fullValue) / room, 0.0f, 1.0f);
        const float shown = HudWidgets::Quantize(ratio, FillStep);
        if (!Base::WithinFloatTolerance(shown, _lastOverfeed)) {
            _lastOverfeed = shown;
            image->SetEnabled(shown > 0.0f);
            if (shown > 0.0f) {
                image->SetFillAmount(shown);
                HudWidgets::SetColorIfDifferent(*image, overfeed);
            }
        }
    }

    if (Engine::Image* arrow = trendArrow.Get(); arrow != nullptr && static_cast<std::int32_t>(trend) != _lastTrend) {
        _lastTrend = static_cast<std::int32_t>(trend);
        const bool rising = trend == StatTrend::Rising;
        const bool shown = rising || trend == StatTrend::Falling;
        arrow->SetEnabled(shown);
        if (shown) {
            arrow->SetColor(rising ? risingTint : fallingTint);
            arrow->Rect().rotation = rising ? risingAngle : fallingAngle;
        }
    }

    if (Engine::Image* image = fill.Get()) {
        const float shown = HudWidgets::Quantize(std::clamp(value / fullValue, 0.0f, 1.0f), FillStep);
        if (shown != _lastFill) {
            image->SetFillAmount(shown);
            _lastFill = shown;
            // Urgency is judged on the raw value, not on the rounded fill. With a critical value
            // of 20, a need at 20 is critical, at 40 warning and at 41 healthy.
            const glm::vec4 color = !definition.isNeed              ? progression
                                    : value <= criticalValue        ? critical
                                    : value <= 2.0f * criticalValue ? warning
                                                                    : healthy;
            HudWidgets::SetColorIfDifferent(*image, color);
        }
    }

    if (Engine::Text* text = label.Get()) {
        // Capped at the full value, so 120 out of 100 reads "100 / 100" and only the overfeed fill
        // tells the surplus. Halves go to the even number: 49.5 and 50.5 both read 50.
        const std::int32_t number = Base::RoundHalfToEven(std::min(value, fullValue));
        const std::int32_t ceiling = Base::RoundHalfToEven(fullValue);
        if (number != _lastNumber || ceiling != _lastCeiling || definition.displayName != _lastName) {
            _lastNumber = number;
            _lastCeiling = ceiling;
            _lastName = definition.displayName;
            // The ceiling beside the number: a first creature's full gauge reads 50, not 100.
            text->SetText(definition.displayName + "  " + std::to_string(number) + "\u00a0/\u00a0" +
                          std::to_string(ceiling));
        }
    }
}

}  // namespace Tovrelune::UI

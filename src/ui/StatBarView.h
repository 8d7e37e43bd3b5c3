// One gauge of the HUD: a fill coloured by urgency, a second fill for the part above the full value
// (overfeeding), a label with the gauge's name, its number and its full value, and an arrow shown only when the gauge
// moves in a way worth noticing. Widgets are written only when what they show changes.
#pragma once

#include "core/stats/StatDefinition.h"
#include "core/stats/StatId.h"
#include "ui/StatTrend.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <limits>
#include <string>

#include <glm/glm.hpp>

namespace Tovrelune::UI {

class StatBarView : public Engine::Component {
public:
    // The quantum of both fills: smaller changes are not worth a redraw.
    static constexpr float FillStep = 0.002f;

    // Editor-set; every widget is optional.
    Core::Stats::StatId stat = Core::Stats::StatId::Satiety;
    Engine::Ref<Engine::Image> fill;          // value / full, 0..1
    Engine::Ref<Engine::Image> overfeedFill;  // drawn over `fill`, from the right: the part above full
    Engine::Ref<Engine::Text> label;          // "<name>  <number> / <full>"
    Engine::Ref<Engine::Image> trendArrow;    // a picture pointing left; hidden while steady

    glm::vec4 healthy{0.35f, 0.78f, 0.42f, 1.0f};
    glm::vec4 warning{0.95f, 0.75f, 0.25f, 1.0f};
    glm::vec4 critical{0.88f, 0.32f, 0.3f, 1.0f};
    glm::vec4 overfeed{0.98f, 0.72f, 0.2f, 1.0f};      // alarming without frightening
    glm::vec4 progression{0.55f, 0.48f, 0.88f, 1.0f};  // a gauge that is not a need
    glm::vec4 risingTint{0.4f, 0.85f, 0.45f, 1.0f};
    glm::vec4 fallingTint{0.94f, 0.4f, 0.35f, 1.0f};
    float risingAngle = -90.0f;  // degrees, counter-clockwise on screen: the left arrow points up
    float fallingAngle = 90.0f;  // ... and down

    Core::Stats::StatId Stat() const noexcept { return stat; }

    // Paints the gauge from values on the creature's scale. A full value of 0 or less counts as 100.
    // The fill's colour is chosen only when the fill itself changes.
    void SetValue(const Core::Stats::StatDefinition& definition, float value, float fullValue, float maxValue,
                  float criticalValue, StatTrend trend);

private:
    std::int32_t _lastNumber = std::numeric_limits<std::int32_t>::min();
    std::int32_t _lastCeiling = std::numeric_limits<std::int32_t>::min();
    float _lastFill = -1.0f;
    float _lastOverfeed = -1.0f;
    std::int32_t _lastTrend = -1;
    std::string _lastName;
};

}  // namespace Tovrelune::UI

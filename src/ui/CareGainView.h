// A care that worked shows its gain on the gauges it moved: "+18" rises beside the gauge's number
// and fades while the bar glows a moment; what the care cost ("−4") shows the same way in a soft
// red, without a glow. Only for an accepted care or a thing eaten or used, never for the slow
// changes of time.
#pragma once

#include "core/stats/StatId.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace Tovrelune::Gameplay {
class CreatureController;
}

namespace Tovrelune::UI {

class CareGainView : public Engine::Component {
public:
    struct Gauge {
        Core::Stats::StatId stat = Core::Stats::StatId::Satiety;
        Engine::Ref<Engine::Text> label;  // the gain's text, beside the gauge's number; hidden at rest
        Engine::Ref<Engine::Image> glow;  // over the bar; hidden at rest
    };

    // Editor-set.
    Engine::Ref<Gameplay::CreatureController> creature;
    std::vector<Gauge> gauges;
    float seconds = 1.5f;        // > 0: how long a gain shows
    float riseDistance = 14.0f;  // canvas units the text rises over its life
    float glowAlpha = 0.55f;     // 0..1: the glow's opacity at its brightest
    glm::vec4 gainColor{0.62f, 0.96f, 0.62f, 1.0f};
    glm::vec4 lossColor{1.0f, 0.64f, 0.58f, 1.0f};

    // "+18", "−4" (a true minus sign): the change rounded to a whole point; empty under half a point.
    static std::string GainText(float points);
    // The text shown now on the gauge of `stat` (empty when nothing shows).
    std::string Showing(Core::Stats::StatId stat) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Shown {
        double started = -1.0;  // game seconds; negative: nothing shown
        bool gain = false;
        glm::vec2 home{0.0f};  // the text's place at rest
        bool placed = false;
    };

    void Remember();
    void ShowChanges();
    void Paint(std::size_t index, float age);

    std::array<float, Core::Stats::StatCount> _before{};
    bool _known = false;
    std::vector<Shown> _shown;
    bool _running = false;
    Engine::Subscription _onChanged, _onApplied, _onConsumed;
};

}  // namespace Tovrelune::UI

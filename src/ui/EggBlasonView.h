// An egg's pedigree: the egg's picture, its rank's name, its honours as a list, and, above the
// lowest rank, a pulsing glow around the egg whose colours, thickness, strength and beat grow
// with the rank.
#pragma once

#include "core/creature/EggPedigree.h"
#include "core/creature/Lineage.h"
#include "ui/EggGlowOutline.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tovrelune::UI {

class EggBlasonView : public Engine::Component {
public:
    // "· " before each honour, one a line; the quiet sentence without any.
    static std::string HonoursText(const Core::Creature::EggPedigree& pedigree);

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::Image> eggIcon;
    Engine::Ref<EggGlowOutline> glow;  // on the silhouette below
    Engine::Ref<Engine::Image> glowIcon;
    std::shared_ptr<Engine::Sprite> glowFire;  // white silhouettes of the two eggs
    std::shared_ptr<Engine::Sprite> glowIce;
    // Paints a missing silhouette when it is first needed, and keeps it in the field above.
    std::function<std::shared_ptr<Engine::Sprite>(Core::Creature::Lineage)> paintSilhouette;
    Engine::Ref<Engine::Text> rarityLabel;
    Engine::Ref<Engine::Text> honoursLabel;
    // The glow.
    float minIntensity = 0.55f;
    float maxIntensity = 0.72f;
    float pulseAmount = 0.35f;
    float slowPulse = 0.5f;
    float fastPulse = 1.4f;
    float thinGlow = 8.0f;
    float thickGlow = 20.0f;

    // A default pedigree (no honours) when none is given.
    void Show(const Core::Creature::EggPedigree* pedigree, std::shared_ptr<Engine::Sprite> icon,
              Core::Creature::Lineage lineage);
    const std::optional<Core::Creature::EggPedigree>& Shown() const noexcept { return _shown; }

    void Awake() override;
    void Update() override;

private:
    float Rank() const;

    std::optional<Core::Creature::EggPedigree> _shown;
    float _phase = 0.0f;
};

}  // namespace Tovrelune::UI

// The pedigree display and its pulse.
#include "ui/EggBlasonView.h"

#include "ui/PanelWidgets.h"

#include "engine/platform/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::UI {

using Core::Creature::EggRarity;

// Shows an egg's pedigree and animates its glow. Show copies the pedigree into _shown and sets the
// pictures, the texts and the glow's colours and thickness; Update then changes only the
// intensity, frame by frame, from that copy. Both scale the glow by Rank, a quarter per rarity
// step. Until Show has been called, Update does nothing.
std::string EggBlasonView::HonoursText(const Core::Creature::EggPedigree& pedigree) {
    std::string text;
    for (const std::string& line : pedigree.Describe()) {
        if (!text.empty()) text += '\n';
        text += "· " + line;
    }
    return text.empty() ? std::string("Une vie tranquille, sans titre.") : text;
}

// A random offset in seconds, so that several eggs on screen do not pulse in step.
void EggBlasonView::Awake() { _phase = Engine::Random::Range(0.0f, 10.0f); }

float EggBlasonView::Rank() const {
    return _shown ? static_cast<float>(static_cast<int>(_shown->Rarity())) * 0.25f : 0.0f;
}

void EggBlasonView::Show(const Core::Creature::EggPedigree* pedigree, std::shared_ptr<Engine::Sprite> icon,
                         Core::Creature::Lineage lineage) {
    _shown = pedigree ? *pedigree : Core::Creature::EggPedigree{};
    if (Engine::Image* picture = eggIcon.Get()) {
        picture->SetEnabled(icon != nullptr);
        picture->SetSprite(std::move(icon));
        picture->SetPreserveAspect(true);
    }
    // A reference to the field itself, so a silhouette painted below is stored there and not
    // painted again.
    std::shared_ptr<Engine::Sprite>& shape = lineage == Core::Creature::Lineage::Glace ? glowIce : glowFire;
    if (!shape && paintSilhouette) shape = paintSilhouette(lineage);
    if (Engine::Image* silhouette = glowIcon.Get()) {
        silhouette->SetSprite(shape);
        silhouette->SetEnabled(shape != nullptr);
        silhouette->SetPreserveAspect(true);
        silhouette->SetColor(glm::vec4(1.0f));
    }
    Widgets::Write(rarityLabel, _shown->RarityName());
    Widgets::Write(honoursLabel, HonoursText(*_shown));
    EggGlowOutline* effect = glow.Get();
    if (effect == nullptr) return;
    const bool glowing = _shown->Rarity() > EggRarity::Commun;
    effect->SetEnabled(glowing);
    // Overrides the state set above: at the lowest rank the silhouette is hidden even though it
    // has a sprite.
    if (Engine::Image* silhouette = glowIcon.Get()) silhouette->SetEnabled(glowing && shape != nullptr);
    if (!glowing) return;
    const auto top = _shown->GlowTop();
    const auto bottom = _shown->GlowBottom();
    effect->SetColors({top[0], top[1], top[2], top[3]}, {bottom[0], bottom[1], bottom[2], bottom[3]});
    // At rank 0.5 the default widths give 8 + 12 * 0.5 = 14.
    effect->SetThickness(std::max(thinGlow + (thickGlow - thinGlow) * std::clamp(Rank(), 0.0f, 1.0f), 0.0f));
}

void EggBlasonView::Update() {
    EggGlowOutline* effect = glow.Get();
    if (!_shown || effect == nullptr || !effect->IsActiveAndEnabled()) return;
    const float rank = Rank();
    const float mean = minIntensity + (maxIntensity - minIntensity) * rank;
    const float beat = slowPulse + (fastPulse - slowPulse) * rank;
    // Beat is in pulses per second: at rank 0.5 the defaults give 0.5 + 0.9 * 0.5 = 0.95. Unscaled
    // time keeps the pulse going when the game's time is slowed or paused.
    const double wave = std::sin(2.0 * std::numbers::pi * beat * (Engine::Time::UnscaledTime() + _phase));
    // The wave swings the mean by pulseAmount either way: with the defaults at rank 1, 0.72 * 1.35
    // peaks at 0.972, just under the clamp.
    effect->SetIntensity(std::clamp(mean * (1.0f + pulseAmount * static_cast<float>(wave)), 0.0f, 1.0f));
}

}  // namespace Tovrelune::UI

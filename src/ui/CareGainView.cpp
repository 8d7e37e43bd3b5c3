// Gains and costs of a care, drawn on the gauges they moved.
#include "ui/CareGainView.h"

#include "gameplay/CreatureController.h"

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

namespace {

// Compares the creature's stats before and after a care or an item, and animates the difference on
// each gauge that moved. Remember keeps a copy of the stats in _before; when a care or an item is
// reported, ShowChanges subtracts that copy from the present values, starts a label and perhaps a
// glow, then takes a new copy. Update ages the running entries through Paint and puts them back at
// rest. _shown runs parallel to gauges, index for index.
constexpr float SmallestShown = 0.5f;  // points: a smaller change shows nothing
constexpr float GlowShare = 0.6f;      // of the life: the glow is over sooner than the text

}  // namespace

std::string CareGainView::GainText(float points) {
    // In the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives "+2",
    // and exactly 0.5 gives 0. That is why zero is tested as well as the threshold, or 0.5 would
    // read as a signed zero.
    const float whole = std::nearbyint(points);
    if (std::abs(points) < SmallestShown || whole == 0.0f) return {};
    const long number = std::lround(std::abs(whole));
    return (whole > 0.0f ? "+" : "\u2212") + std::to_string(number);
}

std::string CareGainView::Showing(Core::Stats::StatId stat) const {
    for (std::size_t i = 0; i < gauges.size() && i < _shown.size(); ++i) {
        const Engine::Text* label = gauges[i].label.Get();
        if (gauges[i].stat == stat && _shown[i].started >= 0.0 && label != nullptr && label->IsActiveAndEnabled()) {
            return label->GetText();
        }
    }
    return {};
}

void CareGainView::OnEnable() {
    // Sized here to match the gauges. The loops that start or look up a gain stop at the shorter
    // of the two lists, so a gauge added later shows nothing until the next enable.
    _shown.assign(gauges.size(), Shown{});
    for (const Gauge& gauge : gauges) {
        if (Engine::Text* label = gauge.label.Get()) label->SetEnabled(false);
        if (Engine::Image* glow = gauge.glow.Get()) glow->SetEnabled(false);
    }
    _known = false;
    if (Gameplay::CreatureController* controller = creature.Get()) {
        // Changed comes after the care's own event: the values before a care are those of the last change.
        _onApplied = controller->ActionApplied.Subscribe([this](const Gameplay::CareAction&) { ShowChanges(); });
        _onConsumed = controller->ItemConsumed.Subscribe([this](const Gameplay::ShopItem&) { ShowChanges(); });
        _onChanged = controller->Changed.Subscribe([this] { Remember(); });
    }
    Remember();
}

void CareGainView::OnDisable() {
    _onApplied.Reset();
    _onConsumed.Reset();
    _onChanged.Reset();
}

void CareGainView::Remember() {
    const Gameplay::CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) {
        // Without a state there is nothing to compare with. ShowChanges then stays silent until a
        // later Remember succeeds, instead of showing whole stat values as gains.
        _known = false;
        return;
    }
    _before = state->statValues;
    _known = true;
}

void CareGainView::ShowChanges() {
    const Gameplay::CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr || !_known) return;
    const double now = Engine::Time::GameTime();
    for (std::size_t i = 0; i < gauges.size() && i < _shown.size(); ++i) {
        const std::size_t stat = Core::Stats::Index(gauges[i].stat);
        const float change = state->statValues[stat] - _before[stat];
        const std::string text = GainText(change);
        Engine::Text* label = gauges[i].label.Get();
        if (text.empty() || label == nullptr) continue;
        Shown& shown = _shown[i];
        // The resting place is read only the first time. A second care during the rise finds the
        // label already displaced, and reading it again would make the text climb a little higher
        // each time.
        if (!shown.placed) {
            if (auto* rect = label->GetGameObject().GetComponent<Engine::RectTransform>())
                shown.home = rect->anchoredPosition;
            shown.placed = true;
        }
        shown.started = now;
        shown.gain = change > 0.0f;
        label->SetText(text);
        label->SetEnabled(true);
        // A cost also switches off a glow still running from an earlier gain on the same gauge.
        if (Engine::Image* glow = gauges[i].glow.Get()) glow->SetEnabled(shown.gain);
        Paint(i, 0.0f);
        _running = true;
    }
    // The next event then measures only its own change, even if Changed has not been raised in
    // between.
    Remember();
}

void CareGainView::Paint(std::size_t index, float age) {
    const Shown& shown = _shown[index];
    const float life = std::clamp(age / std::max(seconds, 0.01f), 0.0f, 1.0f);
    if (Engine::Text* label = gauges[index].label.Get()) {
        glm::vec4 color = shown.gain ? gainColor : lossColor;
        // Full opacity until 60 % of the life, then a linear fade: at 80 % the factor is 0.2 / 0.4
        // = 0.5.
        color.a *= std::clamp((1.0f - life) / 0.4f, 0.0f, 1.0f);  // full for most of its life, then fades
        label->SetColor(color);
        if (auto* rect = label->GetGameObject().GetComponent<Engine::RectTransform>()) {
            // The square root makes the rise quick at first and slow at the end: after a quarter
            // of the life the text has already covered half the distance, 7 of 14 units.
            rect->anchoredPosition = shown.home + glm::vec2(0.0f, riseDistance * std::sqrt(life));
        }
    }
    if (Engine::Image* glow = gauges[index].glow.Get(); glow != nullptr && shown.gain) {
        // With 1.5 seconds of life the glow ends at 0.9 s. Squaring what remains makes it drop
        // fast: halfway through, 0.55 falls to about 0.14.
        const float glowLife = std::clamp(life / GlowShare, 0.0f, 1.0f);
        glow->SetColor({1.0f, 1.0f, 0.92f, glowAlpha * (1.0f - glowLife) * (1.0f - glowLife)});
    }
}

void CareGainView::Update() {
    if (!_running) return;
    const double now = Engine::Time::GameTime();
    bool any = false;
    for (std::size_t i = 0; i < _shown.size(); ++i) {
        Shown& shown = _shown[i];
        if (shown.started < 0.0) continue;
        // Subtracted in double before narrowing, so the age stays precise however long the game
        // has run.
        const float age = static_cast<float>(now - shown.started);
        if (age >= seconds) {
            shown.started = -1.0;
            if (Engine::Text* label = gauges[i].label.Get()) label->SetEnabled(false);
            if (Engine::Image* glow = gauges[i].glow.Get()) glow->SetEnabled(false);
            if (auto* rect = gauges[i].label ? gauges[i].label->GetGameObject().GetComponent<Engine::RectTransform>()
                                             : nullptr) {
                rect->anchoredPosition = shown.home;
            }
            continue;
        }
        Paint(i, age);
        any = true;
    }
    // Once no entry is left running, Update returns at its first test until ShowChanges starts
    // another.
    _running = any;
}

}  // namespace Tovrelune::UI

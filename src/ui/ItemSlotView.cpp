// A bag or shop slot.
#include "ui/ItemSlotView.h"

#include "ui/PanelWidgets.h"

#include <cmath>
#include <cstdio>

namespace Tovrelune::UI {

namespace {

// The gauges' names when no configuration names them.
const char* FrenchName(Core::Stats::StatId stat) {
    using Core::Stats::StatId;
    switch (stat) {
        case StatId::Satiety: return "Satiété";
        case StatId::Hygiene: return "Hygiène";
        case StatId::Happiness: return "Bonheur";
        case StatId::Energy: return "Énergie";
        case StatId::Health: return "Santé";
        case StatId::Wisdom: return "Sagesse";
    }
    // Reached by a value that no case names. Without a default label, a compiler can warn about an
    // enumerator left out above.
    return "?";
}

// A whole amount as it is; otherwise one decimal, with a comma.
std::string Amount(float value) {
    const float magnitude = std::abs(value);
    const float rounded = std::round(magnitude);
    // Within 0.05 of a whole number counts as whole: 19.97 gives "20", while 2.5 goes on to become
    // "2,5". The sign is already gone; EffectsText writes its own.
    if (std::abs(magnitude - rounded) < 0.05f) return std::to_string(static_cast<long long>(rounded));
    // Only fractions get here, and a float of 2^23 or more is whole, so the text has at most seven
    // digits, the mark and one decimal.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(magnitude));
    std::string shown = text;
    for (char& c : shown) {
        if (c == '.') c = ',';
    }
    return shown;
}

}  // namespace

std::string ItemSlotView::EffectsText(const Gameplay::ShopItem& item, const Core::Stats::CreatureConfig* names) {
    std::string text;
    for (const Gameplay::StatEffect& effect : item.effects) {
        // Skipped before the separator is added, so a dropped effect leaves no stray dot.
        if (effect.amount == 0.0f || !std::isfinite(effect.amount)) continue;
        const Core::Stats::StatDefinition* definition = nullptr;
        // The French name stands in when there is no configuration, when it lacks the gauge, or
        // when its display name is empty.
        const std::string name = names != nullptr && names->TryGet(effect.stat, definition) && definition != nullptr &&
                                         !definition->displayName.empty()
                                     ? definition->displayName
                                     : std::string(FrenchName(effect.stat));
        // No-break spaces inside an effect and before its dot: a narrow tile wraps between effects,
        // never between a gauge and its amount.
        if (!text.empty()) text += "\u00A0· ";
        // An amount of -2.5 on Energy, without a configuration, gives "Énergie", the minus sign
        // and "2,5".
        text += name + (effect.amount > 0.0f ? "\u00A0+" : "\u00A0\u2212") + Amount(effect.amount);
    }
    return text;
}

void ItemSlotView::OnEnable() {
    if (button) _onTap = button->Clicked.Subscribe([this] { OnTap(); });
}

void ItemSlotView::OnDisable() { _onTap.Reset(); }

void ItemSlotView::OnTap() {
    // Hold the item: a listener may refresh the list and hand this slot another one.
    const std::shared_ptr<const Gameplay::ShopItem> item = _item;
    if (item) _clicked.Raise(*item);
}

void ItemSlotView::Show(std::shared_ptr<const Gameplay::ShopItem> item, const std::string& detail, bool showCoin,
                        bool affordable) {
    _item = std::move(item);
    Widgets::Show(&GetGameObject(), true);
    // A null item leaves the widgets as they were; Hide is what empties a slot.
    if (!_item) return;
    if (Engine::Image* picture = icon.Get()) {
        std::shared_ptr<Engine::Sprite> sprite = icons ? icons->Find(_item->icon) : nullptr;
        // Read before the move below, which empties `sprite`.
        const bool hasPicture = sprite != nullptr;
        if (picture->GetSprite() != sprite) picture->SetSprite(std::move(sprite));
        picture->SetEnabled(hasPicture);
    }
    Widgets::Write(nameLabel, _item->DisplayName());
    Widgets::Write(detailLabel, detail);
    if (effectLabel) {
        const Gameplay::CreatureController* owner = creature.Get();
        Widgets::Write(effectLabel, EffectsText(*_item, owner != nullptr ? owner->config.get() : nullptr));
    }
    if (coinIcon) coinIcon->SetEnabled(showCoin);
    if (background) {
        // The flag only tints. The button stays as it is, so a tap on a blocked slot still raises
        // Clicked and the listener has to check the price or count itself.
        const glm::vec4 tint = affordable ? availableTint : blockedTint;
        if (background->Color() != tint) background->SetColor(tint);
    }
}

// Drops only the slot's own share of the item: OnTap holds another, so a listener may hide the
// slot while it handles the tap.
void ItemSlotView::Hide() {
    _item.reset();
    Widgets::Show(&GetGameObject(), false);
}

}  // namespace Tovrelune::UI

// A bag or shop slot.
#include "ui/ItemSlotView.h"

#include "ui/PanelWidgets.h"

namespace Tovrelune::UI {

void ItemSlotView::OnEnable() {
    if (button) _onTap = button->Clicked.Subscribe([this] { OnTap(); });
}

void ItemSlotView::OnDisable() { _onTap.Reset(); }

void ItemSlotView::OnTap() {
    // Hold the item: a listener may refresh the list and hand this slot another one.
    const std::shared_ptr<const Gameplay::ShopItem> item = _item;
    if (item) Clicked.Raise(*item);
}

void ItemSlotView::Show(std::shared_ptr<const Gameplay::ShopItem> item, const std::string& detail, bool showCoin,
                        bool affordable) {
    _item = std::move(item);
    Widgets::Show(&GetGameObject(), true);
    if (!_item) return;
    if (Engine::Image* picture = icon.Get()) {
        std::shared_ptr<Engine::Sprite> sprite = icons ? icons->Find(_item->icon) : nullptr;
        const bool hasPicture = sprite != nullptr;
        if (picture->GetSprite() != sprite) picture->SetSprite(std::move(sprite));
        picture->SetEnabled(hasPicture);
    }
    Widgets::Write(nameLabel, _item->DisplayName());
    Widgets::Write(detailLabel, detail);
    if (coinIcon) coinIcon->SetEnabled(showCoin);
    if (background) {
        const glm::vec4 tint = affordable ? availableTint : blockedTint;
        if (background->Color() != tint) background->SetColor(tint);
    }
}

void ItemSlotView::Hide() {
    _item.reset();
    Widgets::Show(&GetGameObject(), false);
}

}  // namespace Tovrelune::UI

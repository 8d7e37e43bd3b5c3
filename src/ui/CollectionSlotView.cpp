// An album slot.
#include "ui/CollectionSlotView.h"

#include "ui/PanelWidgets.h"

namespace Tovrelune::UI {

// Draws one album form, or hides the slot's whole object. The caller passes the title, hint and
// picture already chosen for the form's state; the unlocked flag picks only the tints.
void CollectionSlotView::Show(const std::string& title, const std::string& hint, std::shared_ptr<Engine::Sprite> icon,
                              bool unlocked) {
    Widgets::Show(&GetGameObject(), true);
    if (Engine::Image* picture = portrait.Get()) {
        // Tested before the move below, which empties icon.
        picture->SetEnabled(icon != nullptr);
        picture->SetSprite(std::move(icon));
        picture->SetColor(unlocked ? foundTint : silhouetteTint);
    }
    Widgets::Write(nameLabel, title);
    Widgets::Write(hintLabel, hint);
    // An empty hint hides its label.
    Widgets::Show(hintLabel, !hint.empty());
    if (Engine::Image* back = background.Get()) back->SetColor(unlocked ? foundBackground : lockedBackground);
}

void CollectionSlotView::Hide() { Widgets::Show(&GetGameObject(), false); }

}  // namespace Tovrelune::UI

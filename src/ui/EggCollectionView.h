// The eggs put aside, in a list that scrolls under the finger, from which one can be put to brood
// while the current creature is still an egg.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"
#include "ui/EggSlotView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tovrelune::UI {

class EggCollectionView : public Engine::Component, public Gameplay::IOpenView {
public:
    // "Un œuf se couve à la place…": why no egg can be brooded while `name` lives.
    static std::string WaitingText(std::string_view name);
    static constexpr const char* EmptyText =
        "Aucun œuf de côté.\n\nQuand une créature s’éteint de vieillesse, tu peux garder son œuf ici plutôt que "
        "de le couver tout de suite.";

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Engine::ScrollFrame> scroll;
    Engine::Ref<Engine::RectTransform> content;  // holds the slots; grows with the list
    Engine::Ref<Engine::RectTransform> indicator;
    std::vector<Engine::Ref<EggSlotView>> slots;  // the first is the model of any further one
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> emptyLabel;
    // Why "Couver" cannot be pressed while the creature has hatched; hidden otherwise.
    Engine::Ref<Engine::Text> noteLabel;
    std::shared_ptr<Engine::Sprite> eggIcon;  // one picture for every egg; the frame tells the rank
    // Paints eggIcon when it is first needed, when it is not set.
    std::function<std::shared_ptr<Engine::Sprite>()> paintEggIcon;
    // Makes one more slot like the first under `content`, named "EggSlot_<index>" (the layout sets it;
    // without it no slot is added and eggs beyond the slots are not shown).
    std::function<EggSlotView*(Engine::RectTransform& content, int index)> makeSlot;

    bool IsOpen() const override;
    void Open();
    void Close();
    void Refresh();
    void Pick(int index);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureSlots(std::size_t count);

    Engine::Subscription _onOpen;
    Engine::Subscription _onClose;
};

}  // namespace Tovrelune::UI

// The shop: every item of the catalogue with its price, greyed when the player cannot afford it;
// a tap buys the item, and a notice that clears itself after 3 seconds confirms or explains.
#pragma once

#include "gameplay/care/ShopCatalog.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/ShopService.h"
#include "ui/ItemSlotView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovrelune::UI {

class ShopPanelView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Real seconds a notice stays before it clears itself.
    static constexpr double NoticeSeconds = 3.0;

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::ScrollFrame> scroll;  // the list's; back at its top at each opening
    std::vector<Engine::Ref<ItemSlotView>> slots;
    Engine::Ref<Engine::Text> balanceLabel;
    Engine::Ref<Engine::Text> noticeLabel;
    std::shared_ptr<const Gameplay::ShopCatalog> catalog;
    Engine::Ref<Gameplay::ShopService> shop;
    Engine::Ref<Gameplay::PlayerWallet> wallet;
    Engine::Ref<Gameplay::InventoryService> inventory;

    bool IsOpen() const override;
    // Shows the shop with a fresh list and no notice left from before.
    void Open();
    void Close();
    // Buys one unit of the item, or tells how many coins are missing.
    void Buy(const Gameplay::ShopItem& item);

    // Writes the notice and clears it NoticeSeconds later (a newer notice restarts the wait).
    void ShowNotice(const std::string& text);
    void ClearNotice();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    Engine::Routine ClearNoticeLater(double seconds);

    Engine::RoutineHandle _notice;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Tovrelune::UI

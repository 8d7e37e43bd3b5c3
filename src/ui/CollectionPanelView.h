// The album of collectible forms: found ones with their portrait and name, the others as dark
// silhouettes with a hint, and a found / total counter.
#pragma once

#include "gameplay/services/CollectionService.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/staging/CreatureVisualTable.h"
#include "ui/CollectionSlotView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace Tovrelune::UI {

class CollectionPanelView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::ScrollFrame> scroll;             // the list's; back at its top at each opening
    std::vector<Engine::Ref<CollectionSlotView>> slots;  // in the table's order
    Engine::Ref<Engine::Text> progressLabel;
    Engine::Ref<Gameplay::CollectionService> collection;
    std::shared_ptr<const Gameplay::CreatureVisualTable> visuals;

    bool IsOpen() const override;
    void Open();
    void Close();
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onOpen;
    Engine::Subscription _onClose;
    Engine::Subscription _onDiscovered;
};

}  // namespace Tovrelune::UI

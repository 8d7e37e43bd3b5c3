// Shown when the creature has died of old age: how long it lived, the egg it leaves with its
// pedigree, and the two ways on: brood that egg now, or put it aside and start again from a basic
// egg. A creature lost to neglect never reaches it.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/staging/CreatureVisualTable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Tovrelune::UI {

class EggBlasonView;
class EggStoredView;

class RenaissanceView : public Engine::Component, public Gameplay::IOpenView {
public:
    // "30 heures", "4 jours".
    static std::string AgeText(double ageHours);
    static std::string LegacyText(int generation);

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Text> legacyLabel;
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Text> acceptLabel;
    Engine::Ref<Engine::Button> storeButton;
    Engine::Ref<Engine::Text> storeLabel;
    Engine::Ref<EggStoredView> stored;
    Engine::Ref<EggBlasonView> blason;
    std::shared_ptr<const Gameplay::CreatureVisualTable> visuals;

    bool IsOpen() const override;
    void Refresh();
    // A renaissance: the egg is brooded at once.
    void Accept();
    // The egg goes to the collection and the game starts again on a basic egg.
    void Store();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _onChanged;
    Engine::Subscription _onAccept;
    Engine::Subscription _onStore;
};

}  // namespace Tovrelune::UI

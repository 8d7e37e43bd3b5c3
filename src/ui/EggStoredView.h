// The notice right after an egg was put aside at the end of a life: start again from a basic egg,
// or from one of the collection. The question is kept in the save until it is answered, so it is
// asked again after a restart (once the title is down).
#pragma once

#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Tovrelune::UI {

class EggCollectionView;
class TitleScreenView;

class EggStoredView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<EggCollectionView> collection;  // opened to choose the next egg there
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> bodyLabel;
    Engine::Ref<Engine::Button> basicButton;
    Engine::Ref<Engine::Text> basicLabel;
    Engine::Ref<Engine::Button> collectionButton;  // hidden while the collection is empty
    Engine::Ref<Engine::Text> collectionLabel;
    Engine::Ref<TitleScreenView> title;  // the question waits for the title to be down

    // "Ton œuf " + the rarity in lower case + " a rejoint ta collection.…"
    static std::string BodyText(std::string_view rarityName);

    bool IsOpen() const override;
    void Show(std::string_view rarityName);
    // The game already runs on a basic egg: hiding lets the lineage choice open.
    void ChooseBasic();
    void ChooseFromCollection();

    void OnEnable() override;
    void OnDisable() override;
    // Asks the question again while the save says it is open.
    void Update() override;

private:
    Engine::Subscription _onBasic;
    Engine::Subscription _onCollection;
};

}  // namespace Tovrelune::UI

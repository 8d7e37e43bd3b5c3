// At the start of a new game, asks which lineage the egg belongs to (fire or ice) and hands the
// answer to the bootstrap; the title screen's start-up then goes on to the naming and the tutorial.
#pragma once

#include "core/creature/Lineage.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"
#include "gameplay/staging/CreatureVisualTable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Tovrelune::UI {

class TitleScreenView;

class EggChoiceView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;  // shown and hidden, never the view's own object
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    std::shared_ptr<const Gameplay::CreatureVisualTable> visuals;  // each lineage's egg picture
    Engine::Ref<Engine::Button> fireButton;
    Engine::Ref<Engine::Image> fireIcon;
    Engine::Ref<Engine::Text> fireLabel;
    Engine::Ref<Engine::Button> iceButton;
    Engine::Ref<Engine::Image> iceIcon;
    Engine::Ref<Engine::Text> iceLabel;
    Engine::Ref<TitleScreenView> title;  // resumes start-up once the choice is made
    // Takes part in the one-prompt-at-a-time order; none: shows at once.
    Engine::Ref<Gameplay::PromptOrder> order;
    // Components implementing Gameplay::IOpenView: the stored-egg confirmation (the choice waits
    // its turn) and the egg collection (an egg picked there brings its own lineage).
    Engine::Ref<Engine::Component> stored;
    Engine::Ref<Engine::Component> eggCollection;
    Engine::Ref<Engine::Text> headlineLabel;
    // What each egg is called: to evoke without promising, the player discovers the rest.
    std::string fireName = "Œuf de braise";
    std::string iceName = "Œuf de givre";

    bool IsOpen() const override;
    // The lineage choice is on screen.
    bool IsWaiting() const { return IsOpen(); }

    // Opens the choice on a new game; true when it opened the panel.
    bool OpenIfNeeded();
    void ChooseFire() { Choose(Core::Creature::Lineage::Feu); }
    void ChooseIce() { Choose(Core::Creature::Lineage::Glace); }
    // Fills one egg's picture (disabled without one) and caption.
    void Fill(Engine::Image* icon, Engine::Text* label, Core::Creature::Lineage lineage, const std::string& name);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Choose(Core::Creature::Lineage lineage);

    Engine::Subscription _onFire;
    Engine::Subscription _onIce;
};

}  // namespace Tovrelune::UI

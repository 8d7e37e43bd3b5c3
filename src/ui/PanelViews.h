// The views the panel layout made, for the scene assembly to wire into other parts (the evolution
// ceremony asks the evolution prompt and reads the title, egg choice and naming prompt).
#pragma once

namespace Engine {
class GameObject;
}

namespace Tovrelune::Gameplay {
class PromptOrder;
}

namespace Tovrelune::UI {

class AbsenceRecapView;
class CollectionPanelView;
class CreatureNamingPrompt;
class EggChoiceView;
class EvolutionMomentView;
class EggCollectionView;
class EggStoredView;
class EvolutionPromptView;
class FeedPanelView;
class FormDiscoveryView;
class GameMenuView;
class HatchSummaryView;
class IncubationPanelView;
class LostEggView;
class NeglectFarewellView;
class NightPromptView;
class OptionsPanelView;
class RenaissanceView;
class ShopPanelView;
class TitleScreenView;
class TutorialView;
class UpdatePromptView;

// Owned by the scene; null only when nothing was built.
struct PanelViews {
    Engine::GameObject* root = nullptr;  // "PanelViews", the container of every view below
    // On the root: the prompts below take the screen one at a time through it; the evolution
    // ceremony and any later prompt join it too.
    Gameplay::PromptOrder* order = nullptr;
    IncubationPanelView* nest = nullptr;
    FeedPanelView* bag = nullptr;
    ShopPanelView* shop = nullptr;
    NightPromptView* night = nullptr;
    AbsenceRecapView* recap = nullptr;
    EvolutionPromptView* evolution = nullptr;
    EvolutionMomentView* moment = nullptr;  // the burst and the new form's name
    LostEggView* lostEgg = nullptr;
    NeglectFarewellView* farewell = nullptr;  // a life lost to neglect: the rescue offer, the farewell
    CreatureNamingPrompt* naming = nullptr;
    TutorialView* tutorial = nullptr;
    EggChoiceView* eggChoice = nullptr;
    TitleScreenView* title = nullptr;
    RenaissanceView* renaissance = nullptr;
    HatchSummaryView* hatchSummary = nullptr;
    FormDiscoveryView* discovery = nullptr;
    CollectionPanelView* album = nullptr;
    EggCollectionView* eggCollection = nullptr;
    EggStoredView* eggStored = nullptr;
    OptionsPanelView* options = nullptr;
    GameMenuView* menu = nullptr;        // the HUD's way to the album, the eggs and the options
    UpdatePromptView* update = nullptr;  // over the title, which it speaks through
};

}  // namespace Tovrelune::UI

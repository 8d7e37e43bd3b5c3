// What the HUD builder made: the components and objects that the scene assembly may wire further
// (shortcut buttons to their panels, the info panel to the options, other panels under the panel layer).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Tovrelune::Gameplay {
class CreatureSpeech;
}

namespace Tovrelune::UI {

class AdSafeArea;
class CareButtonView;
class CareGainView;
class CoinFlightView;
class CoinPanelView;
class DevelopmentBannerStrip;
class HudArrangement;
class HudController;
class GaugeHelp;
class HudPanel;
class RescueButtonView;
class SleepButtonView;

struct HudParts {
    Engine::GameObject* root = nullptr;  // "Hud": the gauges, the status, the buttons
    HudController* controller = nullptr;
    AdSafeArea* safeArea = nullptr;  // everything of the HUD sits inside it, clear of the banner
    // Where the card and the bar go on each shape of screen, and the band they leave to the room
    // (its RoomBand, in screen pixels: what the camera frames and the creature keeps to).
    HudArrangement* arrangement = nullptr;
    Engine::RectTransform* topCard = nullptr;      // "TopCard": the gauges, the status, the coins
    Engine::RectTransform* careBar = nullptr;      // "CareBar": the round buttons
    Engine::RectTransform* rescueOffer = nullptr;  // "Rescue": shown only in distress
    CareGainView* gains = nullptr;                 // a care's gain on the gauges it moved
    CoinFlightView* coinFlight = nullptr;
    CoinPanelView* coinPanel = nullptr;
    HudPanel* infoPanel = nullptr;   // the small information panel (the options' credits)
    GaugeHelp* gaugeHelp = nullptr;  // a tap on the gauges explains them in the information panel
    RescueButtonView* rescueButton = nullptr;
    SleepButtonView* sleepButton = nullptr;  // null when the bar has no sleep slot
    std::vector<CareButtonView*> careButtons;
    std::vector<Engine::Button*> shortcuts;  // in the order of their slots
    Gameplay::CreatureSpeech* speech = nullptr;
    DevelopmentBannerStrip* bannerStrip = nullptr;
    // Stretched over the screen, above the HUD and below the coin and info panels: where the
    // other views' panels and prompts belong, so that they cover the HUD.
    Engine::RectTransform* panelLayer = nullptr;

    // The shortcut button whose slot had this name, or null.
    Engine::Button* Shortcut(const std::string& name) const {
        for (Engine::Button* button : shortcuts) {
            if (button != nullptr && button->GetGameObject().Name() == name) return button;
        }
        return nullptr;
    }
};

}  // namespace Tovrelune::UI

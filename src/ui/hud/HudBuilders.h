// The HUD's small builders (nodes, placements, cards, labels, buttons, the panels' card) with
// its palette and sizes, and the builders of its parts, shared by the HUD's files and put
// together by HudLayout. Private to the HUD: nothing outside src/ui includes it.
#pragma once

#include "ui/HudArrangement.h"
#include "ui/HudParts.h"
#include "ui/HudWiring.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillOrigin.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Engine {
class Sprite;
}

namespace Tovrelune::Gameplay {
class CreatureSpeech;
}

namespace Tovrelune::UI {
class CareGainView;
class CoinPanelView;
class DevelopmentBannerStrip;
class GaugeHelp;
class HudArt;
class HudController;
class HudPanel;
}  // namespace Tovrelune::UI

namespace Tovrelune::UI::Hud {

using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::TextAnchor;

inline constexpr glm::vec4 NightCard{0.16f, 0.20f, 0.31f, 1.0f};
inline constexpr glm::vec4 NightPill{0.25f, 0.30f, 0.45f, 1.0f};
inline constexpr glm::vec4 CreamCard{0.99f, 0.97f, 0.93f, 1.0f};
inline constexpr glm::vec4 PanelPaper{0.99f, 0.98f, 0.95f, 1.0f};
inline constexpr glm::vec4 LightText{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 DarkText{0.20f, 0.22f, 0.29f, 1.0f};
inline constexpr glm::vec4 MutedText{0.36f, 0.39f, 0.48f, 1.0f};
inline constexpr glm::vec4 GaugeTrack{1.0f, 1.0f, 1.0f, 0.16f};
inline constexpr glm::vec4 PrestigeGold{0.98f, 0.80f, 0.32f, 1.0f};
inline constexpr glm::vec4 HatchingWarm{0.98f, 0.70f, 0.46f, 1.0f};
inline constexpr glm::vec4 DimRoom{0.05f, 0.06f, 0.10f, 0.5f};
inline constexpr glm::vec4 RescueCoral{0.90f, 0.42f, 0.40f, 1.0f};
inline constexpr glm::vec4 VideoGreen{0.33f, 0.66f, 0.48f, 1.0f};
inline constexpr glm::vec4 QuietButton{0.86f, 0.88f, 0.93f, 1.0f};
inline constexpr glm::vec4 BannerGrey{0.84f, 0.85f, 0.89f, 1.0f};
inline constexpr glm::vec4 Invisible{1.0f, 1.0f, 1.0f, 0.0f};

// Canvas units.
inline constexpr float Margin = 12.0f;
inline constexpr float Padding = 16.0f;
inline constexpr float CardCorner = 18.0f;
inline constexpr int CardCornerPixels = 24;
inline constexpr float HeaderTop = 12.0f;
inline constexpr float HeaderHeight = 72.0f;
inline constexpr float CoinButtonWidth = 140.0f;
inline constexpr float GaugesTop = HeaderTop + HeaderHeight + 6.0f;
inline constexpr float GaugeRowHeight = 38.0f;
inline constexpr float PrestigeRowHeight = 28.0f;
inline constexpr float GaugesHeight = 3.0f * GaugeRowHeight + PrestigeRowHeight;
inline constexpr float TopCardHeight = GaugesTop + GaugesHeight + 12.0f;
inline constexpr float FaceSize = HudArrangement::FaceSize;
inline constexpr float ButtonLabelHeight = 24.0f;
inline constexpr glm::vec2 PanelCardSize{468.0f, 520.0f};
inline constexpr glm::vec2 InfoCardSize{468.0f, 460.0f};
inline constexpr float InfoCardMargin = 120.0f;  // above and below the info card
inline constexpr glm::vec2 CloseButtonSize{220.0f, 72.0f};

GameObject& Node(GameObject& parent, const std::string& name);
RectTransform& RectOf(GameObject& object);
// A rectangle of fixed size hanging from one point of its parent.
RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A rectangle between two anchor points of its parent, with corner offsets from them.
RectTransform& Span(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                    glm::vec2 offsetMax);
RectTransform& Cover(GameObject& object);
// A band across the parent's width less `sideMargin` on each side, `fromTop` below its top.
RectTransform& TopBand(GameObject& object, float fromTop, float height, float sideMargin);
Image& Picture(GameObject& object, std::shared_ptr<Engine::Sprite> sprite, glm::vec4 color, bool takesTouches = false);
// A rounded card of `color` whose corners keep `corner` canvas units at any size.
Image& Card(HudArt& art, GameObject& object, glm::vec4 color, float corner, bool takesTouches = false);
// A gauge's fill over the whole of its track.
Image& Fill(HudArt& art, GameObject& track, const std::string& name, glm::vec4 color, Engine::FillOrigin origin);
// A label that never leaves its box, scaled down when it runs long (LabelFit); placed by the caller.
Text& Label(GameObject& object, const std::string& text, float size, glm::vec4 color, TextAnchor alignment,
            bool wrap = false);
// A rounded button with a centred caption; returns the button, `background` the card behind it.
Engine::Button& CaptionButton(HudArt& art, GameObject& object, const std::string& caption, glm::vec4 color,
                              glm::vec4 textColor, float textSize, Image** background = nullptr);
// Full-screen dimming that also keeps taps from reaching the room behind a panel.
void DimBehind(GameObject& panel);
// The quiet "Fermer" at the foot of a panel's card.
Engine::Button& CloseButton(HudArt& art, GameObject& card);
// A panel's card of `size` in the middle of the dimmed room.
GameObject& PanelCard(HudArt& art, GameObject& panel, glm::vec2 size);

// The top card's parts the rest of the HUD is wired to.
struct TopCardParts {
    CareGainView* gains = nullptr;
    RectTransform* card = nullptr;
    Engine::Button* coinButton = nullptr;
    RectTransform* counterCoin = nullptr;
    RectTransform* prestigeCoin = nullptr;
    GaugeHelp* gaugeHelp = nullptr;
};

// The status, the coins and the six gauges with the prestige, or the hatching's progress.
TopCardParts BuildTopCard(HudArt& art, GameObject& safeArea, HudController& hud);
// The bar of round buttons, one per slot of the wiring, placed by the arrangement.
void BuildCareBar(HudArt& art, GameObject& safeArea, const HudWiring& wiring, HudController& hud, HudParts& parts,
                  HudArrangement& arrangement);
void BuildRescue(HudArt& art, GameObject& hudRoot, GameObject& safeArea, const HudWiring& wiring, HudParts& parts);
CoinPanelView& BuildCoinPanel(HudArt& art, GameObject& canvasRoot, const HudWiring& wiring, Engine::Button& openButton);
HudPanel& BuildInfoPanel(HudArt& art, GameObject& canvasRoot);
Gameplay::CreatureSpeech& BuildSpeech(HudArt& art, GameObject& canvasRoot, const HudWiring& wiring);
DevelopmentBannerStrip& BuildBannerStrip(GameObject& canvasRoot);

}  // namespace Tovrelune::UI::Hud

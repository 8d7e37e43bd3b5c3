// The small builders every panel is made of (boxes, bands, labels, buttons, modal cards, slider
// rows, pictures), the panels' palette and sizes, and one builder per panel, shared by the panel
// families' files and put together by PanelLayout. Private to the panels: nothing outside src/ui
// includes it.
#pragma once

#include "ui/PanelReferences.h"
#include "ui/PanelViews.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Tovrelune::UI::Panels {

using Engine::GameObject;
using Engine::TextAnchor;
using glm::vec2;
using glm::vec4;

// Calm backgrounds, dark ink, one warm accent with white text (contrast above 4.5 : 1).
inline constexpr vec4 Ink{0.18f, 0.16f, 0.22f, 1.0f};
inline constexpr vec4 SoftInk{0.40f, 0.37f, 0.44f, 1.0f};
inline constexpr vec4 Cream{0.99f, 0.97f, 0.93f, 1.0f};
inline constexpr vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr vec4 DimRoom{0.05f, 0.05f, 0.10f, 0.55f};
inline constexpr vec4 Accent{0.72f, 0.30f, 0.24f, 1.0f};
inline constexpr vec4 Quiet{0.89f, 0.87f, 0.83f, 1.0f};
inline constexpr vec4 Night{0.17f, 0.20f, 0.33f, 1.0f};
inline constexpr vec4 Track{0.86f, 0.83f, 0.79f, 1.0f};
// The paper of a window inside a card (the pedigree, the hatch table).
inline constexpr vec4 Paper{1.0f, 0.99f, 0.96f, 1.0f};

// Canvas units of the 540-wide portrait canvas.
inline constexpr float CardWidth = 460.0f;
inline constexpr float Margin = 24.0f;
inline constexpr float ButtonHeight = 84.0f;
inline constexpr float SlotHeight = 88.0f;
inline constexpr float SlotGap = 8.0f;
inline constexpr float HeadlineSize = 32.0f;
inline constexpr float BodySize = 24.0f;
inline constexpr float ButtonTextSize = 26.0f;
// The nest bar's place: below the HUD's top card (laid out for the same 540 × 960 canvas).
inline constexpr float NestFromTop = 268.0f;
inline constexpr float NestRowHeight = 84.0f;
// The floor of the panels' texts that may shrink to fit, where a panel has to hold them: a 360-dp
// phone draws the canvas at two thirds of a pixel a unit, so this is 10 px there, the least a
// player reads without strain. A list that cannot hold its texts at this size scrolls instead.
inline constexpr float SmallestTextSize = 15.0f;

Engine::RectTransform& RectOf(GameObject& object);
GameObject& Node(GameObject& parent, const char* name);
// Stretched over the parent, inside these margins (left, bottom, right, top).
GameObject& Fill(GameObject& parent, const char* name, vec4 margins = vec4(0.0f));
// A fixed-size box hanging from `anchor` of the parent (0..1 on each axis), its same point placed
// at `offset` from there.
GameObject& Box(GameObject& parent, const char* name, vec2 anchor, vec2 offset, vec2 size);
// The same box turning about `pivot` instead of the anchor's point.
GameObject& Box(GameObject& parent, const char* name, vec2 anchor, vec2 pivot, vec2 offset, vec2 size);
// A band across the parent's width (less the margin on each side) hanging from its top.
GameObject& Band(GameObject& parent, const char* name, float fromTop, float height, float sideMargin = Margin);

Engine::Image& Paint(GameObject& object, vec4 color, const std::shared_ptr<Engine::Sprite>& sprite = nullptr,
                     bool pointerTarget = true);
// A picture the view fills in later (a portrait, an icon): kept in proportion, hidden until then.
Engine::Image& Picture(GameObject& object);
// A label that shrinks to its box when its text runs long.
Engine::Text& Write(GameObject& object, const std::string& text, float size, vec4 color, TextAnchor alignment,
                    float minimumSize = 14.0f);
// A card's text in a band of its own, set by the view, read from its top-left corner.
Engine::Text& Paragraph(GameObject& card, const char* name, float fromTop, float height, float size = BodySize,
                        vec4 color = Ink, float minimumSize = 14.0f);
Engine::Text& Headline(GameObject& card, const std::string& text, float fromTop = Margin);

struct ButtonParts {
    Engine::Button* button = nullptr;
    Engine::Text* label = nullptr;
    Engine::Image* background = nullptr;

    // Hands the button and its label to the view's fields.
    void Into(Engine::Ref<Engine::Button>& buttonField, Engine::Ref<Engine::Text>& labelField) const;
};

ButtonParts MakeButton(GameObject& object, const std::string& caption, bool primary, float textSize = ButtonTextSize);
// A button centred at the foot of a card.
ButtonParts FootButton(GameObject& card, const char* name, float width, const std::string& caption, bool primary);
// The quiet "Fermer" at the foot of a card.
Engine::Button& CloseButton(GameObject& card, float width = 240.0f);

// Two buttons stacked at the foot of a card, the accented one above the quiet one.
struct FootButtons {
    ButtonParts upper;
    ButtonParts lower;
};

FootButtons MakeFootButtons(GameObject& card, float width, const char* upperName, const std::string& upperCaption,
                            const char* lowerName, const std::string& lowerCaption);

// A modal panel: the view's object over the whole canvas, its panel (hidden and shown by the view)
// with the dimmed room and a card in the middle that the entrance grows.
struct Modal {
    GameObject* view = nullptr;
    GameObject* panel = nullptr;
    GameObject* card = nullptr;
};

Modal MakeModal(GameObject& root, const char* name, vec2 cardSize, vec4 dim = DimRoom);

// The view of a modal panel, on its object, holding its panel.
template <class View>
View& ModalView(const Modal& modal) {
    auto& view = modal.view->AddComponent<View>();
    view.panel = *modal.panel;
    return view;
}

// A row of the nest or the options: a card that takes the finger anywhere on it, its caption at the
// top and a whole-numbered slider (thin track, fill, round handle) below.
Engine::Slider& MakeSliderRow(GameObject& row, vec4 fillColor, Engine::Ref<Engine::Text>& caption);

// A list that scrolls inside `frame`, which takes the drag anywhere on it: the viewport inside a
// small margin (wider on the right, for the bar), the content hanging from the viewport's top (its
// height is the caller's, or a VerticalStack's), and the bar on the right that shows which part of
// the list is in view. What lies outside the viewport is neither drawn nor tapped.
struct ScrollList {
    Engine::ScrollFrame* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* indicator = nullptr;
};

ScrollList MakeScrollList(GameObject& frame);
// What the viewport leaves of a scroll list's width: its margins on both sides.
inline constexpr float ScrollListSides = 8.0f + 22.0f;

// One builder per panel, in the families' files.
IncubationPanelView& BuildNest(GameObject& root, const PanelReferences& refs);
FeedPanelView& BuildBag(GameObject& root, const PanelReferences& refs, const Gameplay::ShopCatalog* catalog);
ShopPanelView& BuildShop(GameObject& root, const PanelReferences& refs,
                         const std::shared_ptr<const Gameplay::ShopCatalog>& catalog);
NightPromptView& BuildNightPrompt(GameObject& root, const PanelReferences& refs);
AbsenceRecapView& BuildRecap(GameObject& root, const PanelReferences& refs);
EvolutionPromptView& BuildEvolutionPrompt(GameObject& root);
EvolutionMomentView& BuildMoment(GameObject& root, const PanelReferences& refs);
LostEggView& BuildLostEgg(GameObject& root, const PanelReferences& refs);
NeglectFarewellView& BuildNeglectFarewell(GameObject& root, const PanelReferences& refs);
CreatureNamingPrompt& BuildNaming(GameObject& root, const PanelReferences& refs);
TutorialView& BuildTutorial(GameObject& root, const PanelReferences& refs);
EggChoiceView& BuildEggChoice(GameObject& root, const PanelReferences& refs);
TitleScreenView& BuildTitle(GameObject& root, const PanelReferences& refs);
RenaissanceView& BuildRenaissance(GameObject& root, const PanelReferences& refs);
HatchSummaryView& BuildHatchSummary(GameObject& root, const PanelReferences& refs);
FormDiscoveryView& BuildDiscovery(GameObject& root, const PanelReferences& refs);
CollectionPanelView& BuildAlbum(GameObject& root, const PanelReferences& refs);
EggCollectionView& BuildEggCollection(GameObject& root, const PanelReferences& refs);
EggStoredView& BuildEggStored(GameObject& root, const PanelReferences& refs);
OptionsPanelView& BuildOptions(GameObject& root, const PanelReferences& refs);
GameMenuView& BuildMenu(GameObject& root, const PanelReferences& refs);
UpdatePromptView& BuildUpdatePrompt(GameObject& root, const PanelReferences& refs);

}  // namespace Tovrelune::UI::Panels

// The HUD's small builders: nodes and placements, cards and labels, buttons, the panels' card.
#include "ui/hud/HudBuilders.h"

#include "ui/HudArt.h"
#include "ui/LabelFit.h"

#include "engine/core/Scene.h"

namespace Tovrelune::UI::Hud {

GameObject& Node(GameObject& parent, const std::string& name) {
    GameObject& object = parent.GetScene().CreateGameObject(name, &parent);
    object.GetOrAddComponent<RectTransform>();
    return object;
}

RectTransform& RectOf(GameObject& object) { return object.GetOrAddComponent<RectTransform>(); }

// A rectangle of fixed size hanging from one point of its parent.
RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = RectOf(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A rectangle between two anchor points of its parent, with corner offsets from them.
RectTransform& Span(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                    glm::vec2 offsetMax) {
    RectTransform& rect = RectOf(object);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = glm::vec2(0.5f);
    rect.anchoredPosition = glm::vec2(0.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

RectTransform& Cover(GameObject& object) {
    return Span(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

RectTransform& TopBand(GameObject& object, float fromTop, float height, float sideMargin) {
    RectTransform& rect = RectOf(object);
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -fromTop};
    rect.sizeDelta = {-2.0f * sideMargin, height};
    return rect;
}

Image& Picture(GameObject& object, std::shared_ptr<Engine::Sprite> sprite, glm::vec4 color, bool takesTouches) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetRaycastTarget(takesTouches);
    return image;
}

// A rounded card of `color` whose corners keep `corner` canvas units at any size.
Image& Card(HudArt& art, GameObject& object, glm::vec4 color, float corner, bool takesTouches) {
    Image& image = Picture(object, art.RoundedBox(color, CardCornerPixels), glm::vec4(1.0f), takesTouches);
    image.SetType(Engine::ImageType::Sliced);
    image.SetBorderScale(corner / static_cast<float>(CardCornerPixels));
    return image;
}

// A gauge's fill over the whole of its track.
Image& Fill(HudArt& art, GameObject& track, const std::string& name, glm::vec4 color, Engine::FillOrigin origin) {
    GameObject& object = Node(track, name);
    Cover(object);
    Image& image = Picture(object, art.Bar(), color);
    image.SetType(Engine::ImageType::Filled);
    image.SetFillOrigin(origin);
    image.SetFillAmount(0.0f);
    return image;
}

// A label that never leaves its box, scaled down when it runs long (LabelFit); placed by the caller.
Text& Label(GameObject& object, const std::string& text, float size, glm::vec4 color, TextAnchor alignment, bool wrap) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetWrap(wrap);
    label.SetRaycastTarget(false);
    object.AddComponent<LabelFit>();  // scaled: the status mixes text sizes
    return label;
}

// A rounded button with a centred caption; returns the button, `background` the card behind it.
Engine::Button& CaptionButton(HudArt& art, GameObject& object, const std::string& caption, glm::vec4 color,
                              glm::vec4 textColor, float textSize, Image** background) {
    Image& card = Card(art, object, color, CardCorner, true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = card;
    GameObject& text = Node(object, "Label");
    Span(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {12.0f, 6.0f}, {-12.0f, -6.0f});
    Label(text, caption, textSize, textColor, TextAnchor::MiddleCenter, true);
    if (background != nullptr) *background = &card;
    return button;
}

// Full-screen dimming that also keeps taps from reaching the room behind a panel.
void DimBehind(GameObject& panel) {
    GameObject& dim = Node(panel, "Dim");
    Cover(dim);
    dim.AddComponent<Image>().SetColor(DimRoom);
}

Engine::Button& CloseButton(HudArt& art, GameObject& card) {
    GameObject& close = Node(card, "Close");
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, CloseButtonSize);
    return CaptionButton(art, close, "Fermer", QuietButton, DarkText, 21.0f);
}

GameObject& PanelCard(HudArt& art, GameObject& panel, glm::vec2 size) {
    DimBehind(panel);
    GameObject& card = Node(panel, "Card");
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Card(art, card, PanelPaper, CardCorner, true);
    return card;
}

}  // namespace Tovrelune::UI::Hud

// The panels' small builders: boxes and bands, labels that fit, buttons, modal cards, slider rows.
#include "ui/panels/PanelBuilders.h"

#include "ui/LabelFit.h"
#include "ui/PanelAppear.h"
#include "ui/PanelSprites.h"

#include "engine/core/Scene.h"
#include "engine/ui/FadeGroup.h"

#include <algorithm>

namespace Tovrelune::UI::Panels {

// Supplies the pieces that panels are put together from, in layers. Node creates a child with a
// rect in its parent's scene; Fill, Box and Band place such a child by margins, by a fixed size or
// as a strip below the top; Paint, Picture and Write put an image or a label on it. Buttons,
// modals, slider rows and scroll lists combine these and return references or pointers to what
// they made. Vertical offsets grow upwards, so distances from the top are negated on the way in.
Engine::RectTransform& RectOf(GameObject& object) { return object.GetOrAddComponent<Engine::RectTransform>(); }

GameObject& Node(GameObject& parent, const char* name) {
    GameObject& object = parent.GetScene().CreateGameObject(name, &parent);
    RectOf(object);
    return object;
}

// Margins go left, bottom, right, top: {8, 8, 22, 8} leaves 22 free on the right only. The far
// pair is negated because those offsets count from the parent's top right corner.
GameObject& Fill(GameObject& parent, const char* name, vec4 margins) {
    GameObject& object = Node(parent, name);
    RectOf(object).Stretch({margins.x, margins.y}, {-margins.z, -margins.w});
    return object;
}

// Uses the anchor as pivot too, so the offset runs from a point of the parent to the same point of
// the box. Anchor {1, 1} with offset {-10, -10} puts the box's top right corner 10 inside the
// parent's.
GameObject& Box(GameObject& parent, const char* name, vec2 anchor, vec2 offset, vec2 size) {
    return Box(parent, name, anchor, anchor, offset, size);
}

GameObject& Box(GameObject& parent, const char* name, vec2 anchor, vec2 pivot, vec2 offset, vec2 size) {
    GameObject& object = Node(parent, name);
    Engine::RectTransform& rect = RectOf(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return object;
}

GameObject& Band(GameObject& parent, const char* name, float fromTop, float height, float sideMargin) {
    GameObject& object = Node(parent, name);
    Engine::RectTransform& rect = RectOf(object);
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -fromTop};
    // The anchors span the parent's width, so the first number is a difference from it: a side
    // margin of 18 makes the band 36 narrower than its parent. The height is absolute, as both
    // anchors lie on the top edge.
    rect.sizeDelta = {-2.0f * sideMargin, height};
    return object;
}

Engine::Image& Paint(GameObject& object, vec4 color, const std::shared_ptr<Engine::Sprite>& sprite,
                     bool pointerTarget) {
    auto& image = object.AddComponent<Engine::Image>();
    if (sprite) {
        image.SetSprite(sprite);
        // Slicing keeps a bordered sprite's corners at their own size however far the box is
        // stretched; a sprite without a border is simply scaled.
        if (sprite->HasBorder()) image.SetType(Engine::ImageType::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(pointerTarget);
    return image;
}

Engine::Image& Picture(GameObject& object) {
    auto& picture = Paint(object, White, nullptr, false);
    picture.SetPreserveAspect(true);
    // An image without a sprite would show as a plain white rectangle, so it stays off; whoever
    // sets the sprite must enable it as well.
    picture.SetEnabled(false);
    return picture;
}

Engine::Text& Write(GameObject& object, const std::string& text, float size, vec4 color, TextAnchor alignment,
                    float minimumSize) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetWrap(true);
    // None of the panels' texts is markup, and a name typed as "<size=90>" must read as typed.
    label.SetRichText(false);
    label.SetRaycastTarget(false);
    auto& fit = object.AddComponent<LabelFit>();
    fit.shrink = LabelFit::Shrink::FontSize;
    fit.maxFontSize = size;
    // Keeps the range valid when a caller asks for a text smaller than the minimum: size 14 with a
    // minimum of 18 gives 14 for both limits.
    fit.minFontSize = std::min(minimumSize, size);
    return label;
}

Engine::Text& Paragraph(GameObject& card, const char* name, float fromTop, float height, float size, vec4 color,
                        float minimumSize) {
    return Write(Band(card, name, fromTop, height), "", size, color, TextAnchor::UpperLeft, minimumSize);
}

Engine::Text& Headline(GameObject& card, const std::string& text, float fromTop) {
    return Write(Band(card, "Headline", fromTop, 44.0f), text, HeadlineSize, Ink, TextAnchor::MiddleCenter, 20.0f);
}

void ButtonParts::Into(Engine::Ref<Engine::Button>& buttonField, Engine::Ref<Engine::Text>& labelField) const {
    // Both pointers are dereferenced, so this is for parts that MakeButton has filled in.
    buttonField = *button;
    labelField = *label;
}

ButtonParts MakeButton(GameObject& object, const std::string& caption, bool primary, float textSize) {
    ButtonParts parts;
    parts.background = &Paint(object, primary ? Accent : Quiet, PanelSprites::Card());
    parts.button = &object.AddComponent<Engine::Button>();
    parts.button->targetGraphic = *parts.background;
    // The label is a child of its own, inset from the card's edges, and Write makes it ignore the
    // pointer, so a tap on the words reaches the button's background.
    parts.label = &Write(Fill(object, "Label", {14.0f, 6.0f, 14.0f, 6.0f}), caption, textSize, primary ? White : Ink,
                         TextAnchor::MiddleCenter);
    return parts;
}

ButtonParts FootButton(GameObject& card, const char* name, float width, const std::string& caption, bool primary) {
    // Anchored to the middle of the card's foot, so the button keeps its distance from the bottom
    // whatever the card's height.
    return MakeButton(Box(card, name, {0.5f, 0.0f}, {0.0f, Margin}, {width, ButtonHeight}), caption, primary);
}

Engine::Button& CloseButton(GameObject& card, float width) {
    return *FootButton(card, "Close", width, "Fermer", false).button;
}

FootButtons MakeFootButtons(GameObject& card, float width, const char* upperName, const std::string& upperCaption,
                            const char* lowerName, const std::string& lowerCaption) {
    FootButtons made;
    // Raised by the lower button's height plus 16, which is the gap left between the two. It hangs
    // from the foot as well, so both stay together if the card grows.
    made.upper =
        MakeButton(Box(card, upperName, {0.5f, 0.0f}, {0.0f, Margin + ButtonHeight + 16.0f}, {width, ButtonHeight}),
                   upperCaption, true);
    made.lower = FootButton(card, lowerName, width, lowerCaption, false);
    return made;
}

Modal MakeModal(GameObject& root, const char* name, vec2 cardSize, vec4 dim) {
    Modal modal;
    // Three levels: the view's object, the panel inside it, and in the panel the dim layer and the
    // card. The panel carries the fade and the appearance, so it can be switched off while the
    // view's object stays active.
    modal.view = &Fill(root, name);
    modal.panel = &Fill(*modal.view, "Panel");
    modal.panel->AddComponent<Engine::FadeGroup>();
    Paint(Fill(*modal.panel, "Dim"), dim);  // takes the taps meant for the room below
    // Created after the dim layer, its sibling, so that the card lies over it.
    modal.card = &Box(*modal.panel, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    Paint(*modal.card, Cream, PanelSprites::Card());
    auto& appear = modal.panel->AddComponent<PanelAppear>();
    appear.card = RectOf(*modal.card);
    return modal;
}

Engine::Slider& MakeSliderRow(GameObject& row, vec4 fillColor, Engine::Ref<Engine::Text>& caption) {
    Paint(row, Cream, PanelSprites::Card());
    caption = Write(Band(row, "Caption", 8.0f, 28.0f, 18.0f), "", 21.0f, Ink, TextAnchor::MiddleLeft);
    GameObject& lower = Node(row, "Lower");
    // Leaves the top 36 to the caption, which takes 8 + 28. In a row 84 high the track and the
    // handle share the remaining 48.
    RectOf(lower).Stretch({0.0f, 0.0f}, {0.0f, -36.0f});
    GameObject& track = Node(lower, "Track");
    RectOf(track).anchorMin = {0.0f, 0.5f};
    RectOf(track).anchorMax = {1.0f, 0.5f};
    RectOf(track).sizeDelta = {-36.0f, 14.0f};
    Paint(track, Track, PanelSprites::Card(), false);
    // The handle's centre travels along this area. Being 40 wide, the handle sticks out 20 at
    // either end and stops 20 from the row's edge, just inside the track, which ends at 18.
    GameObject& area = Fill(lower, "Slide Area", {40.0f, 0.0f, 40.0f, 0.0f});
    // No width of its own: the slider sizes it through fillRect as the value changes.
    GameObject& fill = Box(area, "Fill", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 14.0f});
    Paint(fill, fillColor, PanelSprites::Card(), false);
    GameObject& handle = Box(area, "Handle", {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    auto& knob = Paint(handle, White, PanelSprites::Disc(), false);
    // The slider sits on the row itself, and the track, fill and knob ignore the pointer, so a
    // touch anywhere on the row's card is the slider's.
    auto& slider = row.AddComponent<Engine::Slider>();
    slider.fillRect = RectOf(fill);
    slider.handleRect = RectOf(handle);
    slider.targetGraphic = knob;
    // The handle in a deeper shade of the fill, so it stands out on the cream card.
    knob.SetColor({fillColor.r * 0.78f, fillColor.g * 0.78f, fillColor.b * 0.78f, 1.0f});
    return slider;
}

ScrollList MakeScrollList(GameObject& frame) {
    Paint(frame, {0.95f, 0.93f, 0.89f, 1.0f}, PanelSprites::Card());  // takes the drag anywhere on the list
    ScrollList list;
    list.scroll = &frame.AddComponent<Engine::ScrollFrame>();
    GameObject& viewport = Fill(frame, "Viewport", {8.0f, 8.0f, 22.0f, 8.0f});
    GameObject& content = Node(viewport, "Content");
    list.content = &RectOf(content);
    list.content->anchorMin = {0.0f, 1.0f};
    list.content->anchorMax = {1.0f, 1.0f};
    // Pinned to the viewport's top, so the list grows downwards as it gets taller. It starts with
    // no height, which has to be set once the rows are known.
    list.content->pivot = {0.5f, 1.0f};
    list.content->sizeDelta = {0.0f, 0.0f};
    // The bar lies over the frame rather than in it: what is in a scroll frame is cut to its
    // viewport, which leaves the bar's margin out.
    GameObject& track = Node(frame.Parent() != nullptr ? *frame.Parent() : frame, "ListTrack");
    const Engine::RectTransform& frameRect = RectOf(frame);
    Engine::RectTransform& trackRect = RectOf(track);
    // A one-time copy of the frame's placement: the frame must be in its final position before
    // this call, and moving it later leaves the bar behind.
    trackRect.anchorMin = frameRect.anchorMin;
    trackRect.anchorMax = frameRect.anchorMax;
    trackRect.pivot = frameRect.pivot;
    trackRect.anchoredPosition = frameRect.anchoredPosition;
    trackRect.sizeDelta = frameRect.sizeDelta;
    // Along the viewport's height, in the margin on its right; the frame sets its ends.
    GameObject& rail = Fill(track, "Rail", {0.0f, 8.0f, 0.0f, 8.0f});
    // The bar is 8 wide and ends 7 from the right edge, so it covers 7 to 15 and sits in the
    // middle of the 22 that the viewport leaves free.
    GameObject& bar = Box(rail, "Indicator", {1.0f, 0.0f}, {1.0f, 0.5f}, {-7.0f, 0.0f}, {8.0f, 0.0f});
    list.indicator = &RectOf(bar);
    // Box put both anchors at the bottom; raising the upper one stretches the bar over the whole
    // rail until the frame moves the ends.
    list.indicator->anchorMax = {1.0f, 1.0f};
    Paint(bar, SoftInk, PanelSprites::Card(), false);  // shows where the list is; the finger is the list's
    list.scroll->content = *list.content;
    list.scroll->viewport = RectOf(viewport);
    list.scroll->indicator = *list.indicator;
    return list;
}

}  // namespace Tovrelune::UI::Panels

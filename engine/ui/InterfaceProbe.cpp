// Test helpers over the real routing: every tap goes through InterfaceEvents.
#include "engine/ui/InterfaceProbe.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

namespace {

// Creates the routing when the scene has none, so a helper can be the first thing to touch the
// interface.
InterfaceEvents& Routing(Scene& scene) {
    if (InterfaceEvents* events = InterfaceEvents::Find(scene)) return *events;
    return scene.CreateGameObject("InterfaceEvents").AddComponent<InterfaceEvents>();
}

bool IsSelfOrBelow(const GameObject& object, const GameObject& ancestor) {
    return &object == &ancestor || object.IsChildOf(ancestor);
}

}  // namespace

GameObject* InterfaceProbe::Find(const Scene& scene, std::string_view nameOrPath, bool includeInactive) {
    // Without a slash, substr(0, npos) is the whole string, and the object found by that name is
    // the answer. For "A/B/C", A is searched for in the scene and "B/C" is then followed below it.
    const std::size_t slash = nameOrPath.find('/');
    GameObject* first = scene.FindGameObject(nameOrPath.substr(0, slash), includeInactive);
    if (first == nullptr || slash == std::string_view::npos) return first;
    GameObject* found = first->FindChild(nameOrPath.substr(slash + 1));
    // The first search only vouches for the start of the path; an object further down can be
    // inactive itself, so it is checked separately.
    if (found != nullptr && !includeInactive && !found->ActiveInHierarchy()) return nullptr;
    return found;
}

glm::vec2 InterfaceProbe::CenterOf(const GameObject& widget) {
    const RectTransform* rect = widget.GetComponent<RectTransform>();
    // A widget without a rectangle yields the screen's bottom-left corner, which a caller cannot
    // tell from a real centre there.
    if (rect == nullptr) return glm::vec2(0.0f);
    const RectCorners c = rect->WorldCorners();
    // The midpoint of two opposite corners is the centre even when the rectangle is rotated.
    return (c.bottomLeft + c.topRight) * 0.5f;
}

TapResult InterfaceProbe::Tap(Scene& scene, std::string_view nameOrPath) {
    // Inactive objects are included here so that a hidden widget gives Hidden and not NotFound.
    GameObject* widget = Find(scene, nameOrPath, true);
    if (widget == nullptr) return TapResult::NotFound;
    if (!widget->ActiveInHierarchy()) return TapResult::Hidden;
    const glm::vec2 centre = CenterOf(*widget);
    const Graphic* top = InterfaceEvents::TopmostAt(scene, centre);
    // A graphic below the widget counts as the widget, such as the label on a button. Only the
    // centre is tested, so a widget covered just at its edges can still be tapped. Tapped means
    // the press was sent, not that a handler reacted.
    if (top == nullptr || !IsSelfOrBelow(top->GetGameObject(), *widget)) return TapResult::Covered;
    InterfaceEvents& routing = Routing(scene);
    routing.PointerDown(centre);
    routing.PointerUp(centre);
    return TapResult::Tapped;
}

bool InterfaceProbe::TapAt(Scene& scene, glm::vec2 screen) {
    // Asked before the press, because the handlers it runs may change what lies under the point.
    const bool over = InterfaceEvents::IsPointerOverInterface(scene, screen);
    InterfaceEvents& routing = Routing(scene);
    routing.PointerDown(screen);
    routing.PointerUp(screen);
    return over;
}

void InterfaceProbe::Drag(Scene& scene, glm::vec2 from, glm::vec2 to, int steps) {
    InterfaceEvents& routing = Routing(scene);
    routing.PointerDown(from);
    // At least one step keeps the division below from being by zero. With 8 steps from x = 0 to x
    // = 80 the moves land on 10, 20 and so on up to 80.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        routing.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    routing.PointerUp(to);
}

bool InterfaceProbe::TypeInto(Scene& scene, std::string_view fieldPath, std::string_view text, bool submit) {
    // Inactive objects are left out of this search, so a hidden field returns false.
    InputField* field = FindWidget<InputField>(scene, fieldPath);
    if (field == nullptr || !field->IsInteractable()) return false;
    if (!field->IsFocused()) {
        // A field that cannot be tapped, for instance because it is covered, is focused directly.
        // Success here therefore does not show that a player could have reached it; use Tap to
        // check that.
        if (Tap(scene, fieldPath) != TapResult::Tapped) field->ActivateInputField();
    }
    field->ReceiveText(text);
    if (submit) field->Submit();
    return true;
}

bool InterfaceProbe::DragSlider(Scene& scene, std::string_view sliderPath, float normalized) {
    Slider* slider = FindWidget<Slider>(scene, sliderPath);
    if (slider == nullptr || !slider->IsInteractable()) return false;
    const RectTransform* area = nullptr;
    if (RectTransform* handle = slider->handleRect.Get()) area = handle->ParentRect();
    // The slide area is the handle's parent, else the fill's parent, else the slider's own
    // rectangle.
    if (area == nullptr) {
        if (RectTransform* fill = slider->fillRect.Get()) area = fill->ParentRect();
    }
    if (area == nullptr) area = slider->GetGameObject().GetComponent<RectTransform>();
    const glm::vec4 r = area->Rect();
    const glm::mat3 m = area->LocalToScreenMatrix();
    // Maps a fraction to a point halfway up the area, then to screen pixels. For an area with x =
    // -100 and width 200, 0.25 gives a local x of -50. The third component of 1 lets the matrix
    // apply its translation.
    const auto at = [&](float t) {
        return glm::vec2(m * glm::vec3(r.x + r.z * std::clamp(t, 0.0f, 1.0f), r.y + r.w * 0.5f, 1.0f));
    };
    // A press sets the value where it lands, as a finger would; no drag is needed.
    InterfaceEvents& routing = Routing(scene);
    routing.PointerDown(at(normalized));
    routing.PointerUp(at(normalized));
    return true;
}

std::vector<std::string> InterfaceProbe::VisibleTexts(const Scene& scene) {
    std::vector<Graphic*> graphics;
    Canvas::CollectGraphics(scene, graphics);
    std::vector<std::string> texts;
    for (Graphic* graphic : graphics) {
        const auto* text = dynamic_cast<const Text*>(graphic);
        // Both the text's own alpha and the alpha it inherits must be above zero. Being covered by
        // another graphic is not tested, so such a text is still listed.
        if (text == nullptr || text->Color().a <= 0.0f || text->InheritedAlpha() <= 0.0f) continue;
        std::string shown = text->DisplayedText();
        if (!shown.empty()) texts.push_back(std::move(shown));
    }
    return texts;
}

// The fragment must lie within one text; a phrase split over two Text components is not found. An
// empty fragment matches as soon as any text is visible.
bool InterfaceProbe::IsTextVisible(const Scene& scene, std::string_view fragment) {
    for (const std::string& text : VisibleTexts(scene)) {
        if (text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Engine

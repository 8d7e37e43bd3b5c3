// Headless helpers for tests that drive the interface as a player would: find a widget by its
// object's name or path ("Panel/Ok"), tap it through the real pointer routing (so a widget under
// another one, or hidden, is not tapped), type into a field, drag a slider, read every text on
// screen. Taps act at once, without waiting for a frame.
#pragma once

#include "engine/ui/TapResult.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

class InterfaceProbe {
public:
    InterfaceProbe() = delete;

    // "Name" is the first object of that name (depth-first); "A/B/C" starts at the first object
    // named A and follows child names.
    static GameObject* Find(const Scene& scene, std::string_view nameOrPath, bool includeInactive = false);
    template <class T>
    static T* FindWidget(const Scene& scene, std::string_view nameOrPath, bool includeInactive = false);

    // Presses and releases at the centre of the widget's rectangle.
    static TapResult Tap(Scene& scene, std::string_view nameOrPath);
    // Presses and releases at a screen point; true when the press landed on the interface.
    static bool TapAt(Scene& scene, glm::vec2 screen);
    // Presses at `from`, moves to `to` in a few steps, releases there.
    static void Drag(Scene& scene, glm::vec2 from, glm::vec2 to, int steps = 8);
    // Focuses the field, types the text (appended to what is there) and submits it when asked.
    // False when there is no such interactable field.
    static bool TypeInto(Scene& scene, std::string_view fieldPath, std::string_view text, bool submit = false);
    // Presses the slider where `normalized` (0..1) lies on its slide area (which moves the value
    // there) and releases.
    static bool DragSlider(Scene& scene, std::string_view sliderPath, float normalized);

    // The texts a player can read now, in draw order: drawn, with some opacity, and not empty
    // (rich-text tags removed).
    static std::vector<std::string> VisibleTexts(const Scene& scene);
    static bool IsTextVisible(const Scene& scene, std::string_view fragment);
    // The screen centre of a widget's rectangle.
    static glm::vec2 CenterOf(const GameObject& widget);
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {

template <class T>
T* InterfaceProbe::FindWidget(const Scene& scene, std::string_view nameOrPath, bool includeInactive) {
    GameObject* object = Find(scene, nameOrPath, includeInactive);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace Engine

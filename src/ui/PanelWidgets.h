// Small helpers every panel and prompt shares: show or hide a widget only when its state differs,
// write a text only when it changes, and the creature's name as the texts use it.
#pragma once

#include "gameplay/services/IOpenView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Tovrelune::UI::Widgets {

// Sets the object's active state when it differs; nothing for a missing object.
inline void Show(Engine::GameObject* object, bool visible) {
    if (object != nullptr && object->ActiveSelf() != visible) object->SetActive(visible);
}
inline void Show(const Engine::Ref<Engine::GameObject>& object, bool visible) { Show(object.Get(), visible); }
// The widget's own object.
template <class T>
void Show(const Engine::Ref<T>& widget, bool visible) {
    if (T* component = widget.Get()) Show(&component->GetGameObject(), visible);
}

// The object is set and active: what every view's IsOpen reads.
inline bool IsShown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }

// A view known only as a component implementing Gameplay::IOpenView: set, implementing it and open.
inline bool IsViewOpen(const Engine::Ref<Engine::Component>& view) {
    const auto* open = dynamic_cast<const Gameplay::IOpenView*>(view.Get());
    return open != nullptr && open->IsOpen();
}

// Writes the text when it differs from what the label shows; nothing for a missing label.
inline void Write(const Engine::Ref<Engine::Text>& label, std::string_view text) {
    Engine::Text* widget = label.Get();
    if (widget != nullptr && widget->GetText() != text) widget->SetText(std::string(text));
}

inline bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Without the white space at both ends.
inline std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
    return std::string(text.substr(first, last - first + 1));
}

// The creature as the texts call it: its nickname, or "Elle" while it has none. The panels' texts
// show no markup, so a typed name reads as typed.
inline std::string NameOrElle(std::string_view nickname) {
    return IsBlank(nickname) ? std::string("Elle") : std::string(nickname);
}

}  // namespace Tovrelune::UI::Widgets

// A one-line text field. Tapping it gives it the focus (and asks the platform for its keyboard);
// while focused it takes the text typed each frame (accents included), Backspace removes the last
// character, Enter submits: Submitted is raised with the text and the focus is let go. A press
// anywhere else also lets it go. The text shows in textComponent; the placeholder shows while the
// text is empty. SetText from code raises ValueChanged like typing does, never Submitted.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine {

class InputField : public Selectable {
public:
    Event<const std::string&> Submitted{_submitted};
    Event<const std::string&> ValueChanged{_valueChanged};

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Longest text in characters (code points); 0 for no limit.
    int characterLimit = 0;

    const std::string& GetText() const noexcept { return _text; }
    // Line breaks become spaces; the text is cut at the character limit.
    void SetText(std::string text);

    bool IsFocused() const noexcept { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Feeds typed text as the keyboard would (the headless helpers use it).
    void ReceiveText(std::string_view typed);
    void ReceiveBackspace();
    // Raises Submitted with the current text and lets go of the focus.
    void Submit();

    void OnPointerClick(glm::vec2 screen) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();

    std::string _text;
    bool _focused = false;

    Signal<const std::string&> _submitted;
    Signal<const std::string&> _valueChanged;
};

}  // namespace Engine

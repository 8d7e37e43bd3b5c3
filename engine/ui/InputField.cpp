// Text fields: focus, typing from the platform's text input, and what they show.
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

// Keeps one line of typed text and the keyboard focus that feeds it. While focused, Update passes
// the frame's typed characters and keys on; edits go through SetText, which fits them with
// OneLine, refreshes the label and placeholder, then raises the change event.
std::string OneLine(std::string_view text, int limit) {
    std::string out;
    std::size_t offset = 0;
    std::size_t count = 0;
    while (offset < text.size()) {
        char32_t c = Utf8::Next(text, offset);
        if (c == U'\r') continue;
        if (c == U'\n' || c == U'\t') c = U' ';
        // The limit counts code points, not bytes, and zero or less means no limit.
        if (limit > 0 && count >= static_cast<std::size_t>(limit)) break;
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

}  // namespace

void InputField::SetText(std::string text) {
    std::string fitted = OneLine(text, characterLimit);
    // Typing into a full field ends here, so no event is raised.
    if (fitted == _text) return;
    _text = std::move(fitted);
    Refresh();
    _valueChanged.Raise(_text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // One field has the keyboard at a time.
    std::vector<InputField*> fields;
    GetScene().FindAll<InputField>(fields);
    // The others must let go first: DeactivateInputField turns text input off, which would undo
    // the request made below.
    for (InputField* field : fields) {
        if (field != this && field->_focused) field->DeactivateInputField();
    }
    _focused = true;
    Input::SetTextInputWanted(true);
}

void InputField::DeactivateInputField() {
    // Without this test, disabling an unfocused field would switch off text input for the one in
    // use.
    if (!_focused) return;
    _focused = false;
    Input::SetTextInputWanted(false);
}

void InputField::ReceiveText(std::string_view typed) {
    if (typed.empty()) return;
    SetText(_text + std::string(typed));
}

void InputField::ReceiveBackspace() {
    if (_text.empty()) return;
    std::string shorter = _text;
    Utf8::PopBack(shorter);
    SetText(std::move(shorter));
}

void InputField::Submit() {
    DeactivateInputField();
    // Copied so that listeners receive the submitted text even if one of them clears the field.
    const std::string text = _text;
    _submitted.Raise(text);
}

void InputField::OnPointerClick(glm::vec2) { ActivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Characters come before the keys, so Enter submits what was typed in the same frame.
    ReceiveText(Input::TypedText());
    if (Input::KeyDownThisFrame(Key::Backspace)) ReceiveBackspace();
    if (Input::KeyDownThisFrame(Key::Enter)) Submit();
}

void InputField::Refresh() {
    if (Text* text = textComponent.Get()) {
        if (text->RichText()) text->SetRichText(false);  // typed text shows as typed, tags and all
        text->SetText(_text);
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(_text.empty());
}

}  // namespace Engine

// Sliders: value rules, pointer placement and the fill and handle that show the value.
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Orders the bounds before clamping because std::clamp needs low <= high, so a slider whose min is
// above its max still works.
float Slider::Fit(float value) const {
    float fitted = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) fitted = std::round(fitted);
    return fitted;
}

// Every change of value or range ends here. An unchanged value still redraws, since a moved bound
// shifts its place: 5 in 0..10 sits at 0.5, but at 0.25 once max is 20.
void Slider::Set(float value, bool notify) {
    const float fitted = Fit(value);
    if (fitted == _value) {
        UpdateVisuals();
        return;
    }
    _value = fitted;
    UpdateVisuals();
    // Raised last, so a handler reading the slider finds the new value and visuals in place.
    if (notify) _valueChanged.Raise(_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float min) {
    _min = min;
    Set(_value, true);
}

void Slider::SetMaxValue(float max) {
    _max = max;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const noexcept {
    if (_max == _min) return 0.0f;
    // A reversed range works because both signs flip: min 10, max 0, value 7.5 gives -2.5 / -10 =
    // 0.25.
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnPointerDown(glm::vec2 screen) {
    Selectable::OnPointerDown(screen);
    if (IsInteractable()) SetFromPointer(screen);
}

void Slider::OnDrag(glm::vec2 screen, glm::vec2) {
    if (IsInteractable()) SetFromPointer(screen);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// Measures against the parent of the handle or fill, which stays put while they move with the
// value.
void Slider::SetFromPointer(glm::vec2 screen) {
    const RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get()) area = handle->ParentRect();
    if (area == nullptr) {
        if (RectTransform* fill = fillRect.Get()) area = fill->ParentRect();
    }
    if (area == nullptr) area = GetGameObject().GetComponent<RectTransform>();
    if (area == nullptr) return;
    glm::vec2 local;
    if (!area->ScreenPointToLocal(screen, local)) return;
    const glm::vec4 rect = area->Rect();
    // Without width there is nothing to divide by, so the value stays as it is.
    if (rect.z <= 0.0f) return;
    // rect.x is the left edge in local space: with left -100, width 200 and local.x 50, the result
    // is 0.75.
    SetNormalizedValue((local.x - rect.x) / rect.z);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

}  // namespace Engine

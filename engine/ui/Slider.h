// A horizontal slider from min to max, optionally in whole numbers. ValueChanged is raised with
// the new value whenever the value changes, by the pointer or by SetValue from code
// (SetValueWithoutNotify changes it silently). Pressing or dragging along the slide area sets the
// value at the pointer; the fill and the handle follow the value.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable {
public:
    Event<float> ValueChanged{_valueChanged};

    // Stretched from the left to the value (its anchorMax.x follows the value).
    Ref<RectTransform> fillRect;
    // Placed at the value (its anchors' x follow the value). Its parent is the slide area; without
    // a handle the fill's parent is, else the slider's own rectangle.
    Ref<RectTransform> handleRect;

    float MinValue() const noexcept { return _min; }
    float MaxValue() const noexcept { return _max; }
    bool WholeNumbers() const noexcept { return _wholeNumbers; }
    // Each keeps the value in range (and whole), raising ValueChanged when that moves it.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);

    float Value() const noexcept { return _value; }
    // Clamped to the range and rounded when whole; raises ValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at min, 1 at max.
    float NormalizedValue() const noexcept;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(glm::vec2 screen) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(glm::vec2 screen, glm::vec2 delta) override;
    void OnEnable() override;

private:
    float Fit(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screen);
    void UpdateVisuals();

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;

    Signal<float> _valueChanged;
};

}  // namespace Engine

// Sliders and text fields as the game's panels use them.
#include "InterfaceFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <vector>

namespace {

using namespace Engine;
using Engine::Testing::InterfaceTest;

class ControlsTest : public InterfaceTest {};

TEST_F(ControlsTest, SliderValuesStayInRangeAndEveryChangeIsAnnounced) {
    GameObject& object = Panel("Warmth", {0.0f, 0.0f}, {200.0f, 30.0f});
    auto& slider = object.AddComponent<Slider>();
    GameObject& fill = Widget("Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, &object);
    fill.GetComponent<RectTransform>()->Stretch();
    slider.fillRect = *fill.GetComponent<RectTransform>();
    std::vector<float> announced;
    Subscription token = slider.ValueChanged.Subscribe([&](float value) { announced.push_back(value); });
    app.Start();

    // A whole-number slider from 0 to 8, the nest's warmth.
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(8.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(5.4f);
    EXPECT_EQ(slider.Value(), 5.0f);
    slider.SetValue(5.2f);  // still 5: no change, no event
    slider.SetValue(12.0f);
    EXPECT_EQ(slider.Value(), 8.0f);
    EXPECT_EQ(announced, (std::vector<float>{5.0f, 8.0f}));
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 1.0f);

    slider.SetValueWithoutNotify(2.0f);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.25f);
    slider.SetMaxValue(1.0f);  // shrinking the range pulls the value in, and says so
    EXPECT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(announced.back(), 1.0f);

    // The pointer sets the value where it presses, rounded to a whole step.
    slider.SetMaxValue(10.0f);
    ASSERT_TRUE(InterfaceProbe::DragSlider(scene, "Warmth", 0.68f));
    EXPECT_EQ(slider.Value(), 7.0f);
    EXPECT_EQ(announced.back(), 7.0f);
    slider.SetInteractable(false);
    EXPECT_FALSE(InterfaceProbe::DragSlider(scene, "Warmth", 0.1f));
    EXPECT_EQ(slider.Value(), 7.0f);
}

TEST_F(ControlsTest, TextFieldsTakeTypedTextWithAccentsAndSubmitOnEnter) {
    GameObject& object = Panel("Name", {0.0f, 0.0f}, {200.0f, 40.0f});
    auto& field = object.AddComponent<InputField>();
    GameObject& label = Widget("Label", {0.0f, 0.0f}, {200.0f, 40.0f}, &object);
    field.textComponent = label.AddComponent<Text>();
    GameObject& hint = Widget("Hint", {0.0f, 0.0f}, {200.0f, 40.0f}, &object);
    field.placeholder = hint.AddComponent<Text>();
    std::vector<std::string> submitted;
    Subscription token = field.Submitted.Subscribe([&](const std::string& text) { submitted.push_back(text); });
    Panel("Elsewhere", {0.0f, 150.0f}, {50.0f, 50.0f});
    app.Start();
    EXPECT_TRUE(field.placeholder->Enabled());

    // Tap the field, type through the platform's text input, over two frames.
    Input::InjectTap(Screen({0.0f, 0.0f}));
    app.Step(1.0 / 60.0);
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(Input::TextInputWanted());
    Input::InjectText("Câl");
    app.Step(1.0 / 60.0);
    Input::InjectText("inx");
    app.Step(1.0 / 60.0);
    Input::InjectKey(Key::Backspace);
    app.Step(1.0 / 60.0);
    EXPECT_EQ(field.GetText(), "Câlin");
    EXPECT_EQ(field.textComponent->GetText(), "Câlin");
    EXPECT_FALSE(field.placeholder->Enabled());
    Input::InjectKey(Key::Enter);
    app.Step(1.0 / 60.0);
    EXPECT_EQ(submitted, std::vector<std::string>{"Câlin"});
    EXPECT_FALSE(field.IsFocused());

    // Typing while not focused goes nowhere; a press elsewhere lets go of the focus.
    Input::InjectText("zz");
    app.Step(1.0 / 60.0);
    EXPECT_EQ(field.GetText(), "Câlin");
    field.ActivateInputField();
    InterfaceProbe::Tap(scene, "Elsewhere");
    EXPECT_FALSE(field.IsFocused());

    // Text from code: one line, within the limit, announced but never submitted.
    std::vector<std::string> changes;
    Subscription changed = field.ValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    field.characterLimit = 6;
    field.SetText("Noël\nPixou");
    EXPECT_EQ(field.GetText(), "Noël P");
    EXPECT_EQ(changes, std::vector<std::string>{"Noël P"});
    EXPECT_EQ(submitted.size(), 1u);
    // Typed markup is shown as typed.
    field.SetText("<b>");
    EXPECT_EQ(field.textComponent->DisplayedText(), "<b>");

    ASSERT_TRUE(InterfaceProbe::TypeInto(scene, "Name", "!", true));
    EXPECT_EQ(submitted.back(), "<b>!");
}

}  // namespace

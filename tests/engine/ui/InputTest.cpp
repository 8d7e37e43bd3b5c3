// Touch and mouse as one pointer: the first finger leads, others and the mouse wait their turn.
#include "engine/core/Application.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Feeds made-up touches, mouse events, text and keys to Input and checks what a frame then
// reports. Injected events wait until app.Step runs a frame, after which the queries describe that
// frame. Input is reached through static calls that share one state, so it is reset before and
// after each test to keep a held finger from leaking into the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    Application app;
};

TEST_F(InputTest, ThePrimaryContactIsThePointer) {
    app.Start();
    Input::InjectTouch(PointerEventKind::Down, 3, {100.0f, 200.0f});
    Input::InjectTouch(PointerEventKind::Down, 4, {400.0f, 50.0f});  // a second finger
    Input::InjectMouse(PointerEventKind::Down, {10.0f, 10.0f});      // and the mouse meanwhile
    app.Step(1.0 / 60.0);
    ASSERT_TRUE(Input::Press().has_value());
    EXPECT_EQ(Input::Press()->position, glm::vec2(100.0f, 200.0f));
    EXPECT_FALSE(Input::Press()->overInterface);
    EXPECT_TRUE(Input::PointerHeld());
    // Only finger 3's press counts; the other two are dropped from the frame's events.
    EXPECT_EQ(Input::PointerEvents().size(), 1u);

    Input::InjectTouch(PointerEventKind::Move, 4, {300.0f, 300.0f});
    Input::InjectTouch(PointerEventKind::Move, 3, {110.0f, 220.0f});
    // Lifting finger 4 must not release the pointer, which still belongs to finger 3.
    Input::InjectTouch(PointerEventKind::Up, 4, {300.0f, 300.0f});
    app.Step(1.0 / 60.0);
    EXPECT_FALSE(Input::Press().has_value());  // held since the last frame: no new press
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(110.0f, 220.0f));
    EXPECT_TRUE(Input::PointerHeld());

    // Order matters within the frame: the release frees the pointer before the mouse presses. The
    // mouse's press from the first frame was not saved up, so the position is the new (5, 6).
    Input::InjectTouch(PointerEventKind::Up, 3, {110.0f, 220.0f});
    Input::InjectMouse(PointerEventKind::Down, {5.0f, 6.0f});  // now the mouse may press
    app.Step(1.0 / 60.0);
    EXPECT_TRUE(Input::PointerUpThisFrame());
    ASSERT_TRUE(Input::Press().has_value());
    EXPECT_EQ(Input::Press()->position, glm::vec2(5.0f, 6.0f));

    app.Step(1.0 / 60.0);
    EXPECT_FALSE(Input::PointerDownThisFrame());
    EXPECT_FALSE(Input::PointerUpThisFrame());
}

TEST_F(InputTest, EventsBelongToTheNextFrameAndLastOneFrame) {
    app.Start();
    // A tap is a press and a release in the same frame, so both edges show after the step while
    // the pointer does not count as held.
    Input::InjectTap({50.0f, 60.0f});
    Input::InjectText("é");
    Input::InjectKey(Key::Enter);
    // Read between frames, nothing has arrived yet.
    EXPECT_FALSE(Input::PointerDownThisFrame());
    app.Step(1.0 / 60.0);
    EXPECT_TRUE(Input::PointerDownThisFrame());
    EXPECT_TRUE(Input::PointerUpThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::TypedText(), "é");
    EXPECT_TRUE(Input::KeyDownThisFrame(Key::Enter));
    EXPECT_FALSE(Input::KeyDownThisFrame(Key::Backspace));
    app.Step(1.0 / 60.0);
    EXPECT_FALSE(Input::PointerDownThisFrame());
    EXPECT_EQ(Input::TypedText(), "");
    EXPECT_FALSE(Input::KeyDownThisFrame(Key::Enter));
}

}  // namespace

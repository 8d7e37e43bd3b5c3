// Presses go to the top-most widget that takes the pointer; hidden, switched-off, see-through
// and faded-out parts are skipped; a click needs the release over the same button.
#include "InterfaceFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InterfaceEvents.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/VerticalStack.h"

#include <string>
#include <vector>

namespace {

using namespace Engine;
using Engine::Testing::InterfaceTest;

class PointerRoutingTest : public InterfaceTest {
protected:
    Button& MakeButton(const char* name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& object = Panel(name, center, size, parent);
        auto& button = object.AddComponent<Button>();
        subscriptions.push_back(
            button.Clicked.Subscribe([this, label = std::string(name)] { clicks.push_back(label); }));
        return button;
    }

    std::string TapCentre() {
        clicks.clear();
        InterfaceProbe::TapAt(scene, Screen({0.0f, 0.0f}));
        return clicks.empty() ? "nothing" : clicks.back();
    }

    std::vector<std::string> clicks;
    std::vector<Subscription> subscriptions;
};

TEST_F(PointerRoutingTest, TheTopMostTargetTakesThePress) {
    Button& back = MakeButton("Back", {0.0f, 0.0f}, {200.0f, 200.0f});
    GameObject& middle = Panel("Middle", {0.0f, 0.0f}, {100.0f, 100.0f});
    Button& front = MakeButton("Front", {0.0f, 0.0f}, {50.0f, 50.0f});
    app.Start();

    EXPECT_EQ(TapCentre(), "Front");  // the last sibling is drawn on top
    front.GetGameObject().SetActive(false);
    EXPECT_EQ(TapCentre(), "nothing");  // the plain image in the middle takes the press and does nothing
    middle.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(TapCentre(), "Back");
    middle.GetComponent<Image>()->SetRaycastTarget(true);
    middle.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(TapCentre(), "Back");

    // Order in the hierarchy, not creation, decides: moving Back last puts it on top.
    front.GetGameObject().SetActive(true);
    back.GetGameObject().SetAsLastSibling();
    EXPECT_EQ(TapCentre(), "Back");
    // A canvas with a higher sorting order is above every other canvas.
    GameObject& overlay = scene.CreateGameObject("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    MakeButton("Popup", {0.0f, 0.0f}, {20.0f, 20.0f}, &overlay).GetComponent<RectTransform>()->anchoredPosition = {
        0.0f, 0.0f};
    overlay.GetComponent<Canvas>()->scaleFactor = 2.0f;
    EXPECT_EQ(TapCentre(), "Popup");
    // Outside every widget the press is not on the interface.
    EXPECT_FALSE(InterfaceProbe::TapAt(scene, {5.0f, 5.0f}));
    EXPECT_TRUE(InterfaceEvents::IsPointerOverInterface(scene, Screen({90.0f, 90.0f})));
}

TEST_F(PointerRoutingTest, FadeGroupsLockOrLetThePointerThrough) {
    MakeButton("Under", {0.0f, 0.0f}, {200.0f, 200.0f});
    GameObject& card = Widget("Card", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& group = card.AddComponent<FadeGroup>();
    Button& ok = MakeButton("Ok", {0.0f, 0.0f}, {60.0f, 60.0f}, &card);
    app.Start();

    EXPECT_EQ(TapCentre(), "Ok");
    group.interactable = false;
    EXPECT_EQ(TapCentre(), "nothing");  // pressed, but the locked button does not click
    EXPECT_FALSE(ok.IsInteractable());
    app.Step(1.0 / 60.0);
    EXPECT_EQ(ok.targetGraphic->Tint(), ok.disabledColor);
    group.blocksPointer = false;
    EXPECT_EQ(TapCentre(), "Under");  // the card lets presses through to what is behind
    group.interactable = true;
    group.blocksPointer = true;
    group.alpha = 0.25f;
    EXPECT_EQ(TapCentre(), "Ok");  // faded, yet still there
    EXPECT_FLOAT_EQ(ok.targetGraphic->InheritedAlpha(), 0.25f);
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverTheSameButton) {
    Button& button = MakeButton("Play", {0.0f, 0.0f}, {100.0f, 40.0f});
    app.Start();
    auto& routing = *InterfaceEvents::Find(scene);

    routing.PointerDown(Screen({0.0f, 0.0f}));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.targetGraphic->Tint(), button.pressedColor);
    routing.PointerUp(Screen({0.0f, 100.0f}));  // slid off before letting go
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button.IsPressed());

    // Through Input, as the frame loop delivers a real tap.
    Input::InjectTap(Screen({10.0f, 5.0f}));
    app.Step(1.0 / 60.0);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    app.Step(1.0 / 60.0);
    EXPECT_EQ(clicks.size(), 1u);  // the tap belonged to one frame only

    // A touch on the button is over the interface for the game's own tap handling.
    Input::InjectTouch(PointerEventKind::Down, 0, Screen({0.0f, 0.0f}));
    app.Step(1.0 / 60.0);
    ASSERT_TRUE(Input::Press().has_value());
    EXPECT_TRUE(Input::Press()->overInterface);
    EXPECT_TRUE(Input::IsPointerOverInterface());
}

// A quick tap whose release closes the panel under it: pressed and released within one frame,
// the press is still the interface's when the room asks later in that frame.
TEST_F(PointerRoutingTest, APressOnAButtonThatClosesItsPanelStaysOnTheInterface) {
    GameObject& panel = Panel("Sheet", {0.0f, 0.0f}, {300.0f, 300.0f});
    Button& close = MakeButton("Close", {0.0f, 0.0f}, {100.0f, 40.0f}, &panel);
    subscriptions.push_back(close.Clicked.Subscribe([&panel] { panel.SetActive(false); }));
    app.Start();

    Input::InjectTap(Screen({0.0f, 0.0f}));
    app.Step(1.0 / 60.0);
    ASSERT_EQ(clicks, std::vector<std::string>{"Close"});
    ASSERT_FALSE(panel.ActiveInHierarchy());
    ASSERT_FALSE(InterfaceEvents::IsPointerOverInterface(scene, Screen({0.0f, 0.0f}))) << "nothing is there now";
    ASSERT_TRUE(Input::Press().has_value());
    EXPECT_TRUE(Input::Press()->overInterface);
    EXPECT_TRUE(Input::IsPointerOverInterface());

    // The next press at the same place finds the room.
    Input::InjectTap(Screen({0.0f, 0.0f}));
    app.Step(1.0 / 60.0);
    ASSERT_TRUE(Input::Press().has_value());
    EXPECT_FALSE(Input::Press()->overInterface);
}

TEST_F(PointerRoutingTest, ButtonsTakeSeveralListenersAndLoseThemOneOrAllAtOnce) {
    Button& button = MakeButton("Feed", {0.0f, 0.0f}, {100.0f, 40.0f});
    int second = 0;
    Subscription secondToken = button.Clicked.Subscribe([&] { ++second; });
    app.Start();

    EXPECT_EQ(InterfaceProbe::Tap(scene, "Canvas/Feed"), TapResult::Tapped);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(second, 1);
    secondToken.Reset();
    InterfaceProbe::Tap(scene, "Feed");
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(second, 1);
    button.Clicked.Clear();
    InterfaceProbe::Tap(scene, "Feed");
    EXPECT_EQ(clicks.size(), 2u);

    button.SetInteractable(false);
    EXPECT_EQ(button.targetGraphic->Tint(), button.disabledColor);
    EXPECT_EQ(InterfaceProbe::Tap(scene, "Nope"), TapResult::NotFound);
    button.GetGameObject().SetActive(false);
    EXPECT_EQ(InterfaceProbe::Tap(scene, "Feed"), TapResult::Hidden);
    button.GetGameObject().SetActive(true);
    Panel("Cover", {0.0f, 0.0f}, {300.0f, 300.0f});
    EXPECT_EQ(InterfaceProbe::Tap(scene, "Feed"), TapResult::Covered);
}

TEST_F(PointerRoutingTest, DraggingAScrollFrameScrollsInsteadOfClicking) {
    // A 200-unit viewport over a list of six 60-unit slots with 10 units between them.
    GameObject& frame = Panel("Eggs", {0.0f, 0.0f}, {200.0f, 200.0f});
    auto& scroll = frame.AddComponent<ScrollFrame>();
    GameObject& content = Widget("Content", {0.0f, 0.0f}, {0.0f, 0.0f}, &frame);
    auto& contentRect = *content.GetComponent<RectTransform>();
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    contentRect.pivot = {0.5f, 1.0f};
    auto& stack = content.AddComponent<VerticalStack>();
    stack.spacing = 10.0f;
    scroll.content = contentRect;
    for (int i = 0; i < 6; ++i) MakeButton(("Slot" + std::to_string(i)).c_str(), {0.0f, 0.0f}, {0.0f, 60.0f}, &content);
    app.Start();
    scroll.RefreshLayout();

    EXPECT_NEAR(contentRect.Size().y, 6 * 60.0f + 5 * 10.0f, 1e-3f);
    EXPECT_NEAR(scroll.ScrollRange(), 210.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    // The first slot sits at the top of the frame.
    EXPECT_NEAR(scene.FindGameObject("Slot0")->GetComponent<RectTransform>()->WorldCorners().topLeft.y,
                Screen({0.0f, 100.0f}).y, 1e-3f);

    // Drag up by 50 units (100 pixels): the list moves, the slot under the finger is not clicked.
    InterfaceProbe::Drag(scene, Screen({0.0f, -50.0f}), Screen({0.0f, 0.0f}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(contentRect.anchoredPosition.y, 50.0f, 1e-3f);
    // Never past the bottom of the list.
    InterfaceProbe::Drag(scene, Screen({0.0f, -90.0f}), Screen({0.0f, 90.0f}));
    InterfaceProbe::Drag(scene, Screen({0.0f, -90.0f}), Screen({0.0f, 90.0f}));
    EXPECT_NEAR(contentRect.anchoredPosition.y, 210.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    scroll.ScrollToTop();
    EXPECT_NEAR(contentRect.anchoredPosition.y, 0.0f, 1e-3f);
    // A short tap still clicks a slot.
    EXPECT_EQ(InterfaceProbe::Tap(scene, "Slot1"), TapResult::Tapped);
    EXPECT_EQ(clicks, std::vector<std::string>{"Slot1"});
}

}  // namespace

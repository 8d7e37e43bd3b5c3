// The shop's and the album's lists in the assembled game on a window too short for them: what does
// not fit scrolls under a drag, a drag over a row buys nothing, a row scrolled out of view takes no
// tap meant for what is drawn there, and a row brought into view is tapped as any other.
#include "AssembledGame.h"

#include "gameplay/care/ShopCatalog.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"

#include "engine/render/Screen.h"

namespace PlaythroughTests {
namespace {

class ScrolledLists : public AssembledGame {
protected:
    // A named baby past every prompt on a landscape window, the shortest the game holds.
    void StartOnALandscapeWindow() {
        Engine::Screen::SetSize(960, 540);
        SaveBaby(Afternoon);
        LaunchAndWait();
        PassTitle();
        Frames(0.5);
    }
    static std::string Row(const std::string& list, std::size_t index) {
        return list + "/Viewport/Content/Slot" + std::to_string(index);
    }
    glm::vec2 CentreOf(const std::string& path) {
        return InterfaceProbe::CenterOf(*InterfaceProbe::Find(Scene(), path));
    }
};

TEST_F(ScrolledLists, TheShopScrollsToItsLastItemWhichATapThenBuysAndAHiddenRowTakesNoTap) {
    StartOnALandscapeWindow();
    wallet->Load(200, false);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
    Frames(0.5);
    const auto& items = content.catalog->items;
    ASSERT_GE(items.size(), 4u);
    const std::string list = "ShopPanelView/Panel/Card/Slots";
    const std::string first = Row(list, 0);
    const std::string last = Row(list, items.size() - 1);
    const std::int32_t firstOwned = inventory->Count(items.front().get());
    const std::int32_t lastOwned = inventory->Count(items.back().get());
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), last), TapResult::Covered) << "the last row starts below the view";

    // A stroke of one row upwards, started on the first row: the list moves and nothing is bought.
    const glm::vec2 pressed = CentreOf(first);
    InterfaceProbe::Drag(Scene(), pressed, pressed + glm::vec2(0.0f, 96.0f));
    Frames(0.2);
    EXPECT_EQ(wallet->Coins(), 200) << "a drag over a row buys nothing";
    const glm::vec2 hidden = CentreOf(first);
    EXPECT_GT(hidden.y, pressed.y + 90.0f) << "the list followed the finger";
    // The first row now lies above the view, cut off under the heading: a press there is not its.
    InterfaceProbe::TapAt(Scene(), hidden);
    Frames(0.2);
    EXPECT_EQ(inventory->Count(items.front().get()), firstOwned) << "a row out of view took a tap on the heading";
    EXPECT_EQ(wallet->Coins(), 200);

    ASSERT_TRUE(ScrollIntoView(list, last));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), last), TapResult::Tapped);
    Frames(0.2);
    EXPECT_EQ(inventory->Count(items.back().get()), lastOwned + 1);
    EXPECT_EQ(wallet->Coins(), 200 - items.back()->price);

    // Opened again, the list is back at its top.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopPanelView/Panel/Card/Close"), TapResult::Tapped);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
    Frames(0.5);
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), first), TapResult::Tapped);
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), last), TapResult::Covered);
}

TEST_F(ScrolledLists, TheAlbumScrollsToItsLastFormWithItsHint) {
    StartOnALandscapeWindow();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "GameMenuView/Open"), TapResult::Tapped);
    Frames(0.5);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "GameMenuView/Menu/Panel/Card/Album"), TapResult::Tapped);
    Frames(0.5);
    const std::string list = "CollectionPanelView/Panel/Card/Slots";
    const auto forms = static_cast<std::size_t>(collection->TotalCount());
    ASSERT_GE(forms, 4u);
    const std::string last = Row(list, forms - 1);
    auto* frame = InterfaceProbe::FindWidget<Engine::ScrollFrame>(Scene(), list);
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->ScrollRange(), 0.0f) << "the forms do not all fit a landscape window";
    ASSERT_TRUE(ScrollIntoView(list, last));
    EXPECT_FALSE(TextOf(last + "/Hint").empty()) << "the last form, not found yet, shows its hint";
    EXPECT_LT(frame->VerticalNormalizedPosition(), 0.1f) << "down at the list's foot";
}

}  // namespace
}  // namespace PlaythroughTests

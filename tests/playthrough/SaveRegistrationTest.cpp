// What the player does reaches the save file through the parts registered with the save component:
// a care action waits for the next write, a meal and an option change ask for one, and however
// many ask during a frame, the file is written once, at its end.
#include "AssembledGame.h"

#include "ui/OptionsPanelView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace PlaythroughTests {

using Tovrelune::Core::Stats::StatId;
using TestSupport::ReadText;

namespace {

std::int32_t CountOf(const Tovrelune::Foundations::Save::SaveData& saved, const std::string& id) {
    const auto at = std::find(saved.inventoryIds.begin(), saved.inventoryIds.end(), id);
    return at == saved.inventoryIds.end()
               ? 0
               : saved.inventoryCounts[static_cast<std::size_t>(at - saved.inventoryIds.begin())];
}

}  // namespace

class SavedParts : public AssembledGame {};

TEST_F(SavedParts, ACareActionAMealAndAnOptionReachTheFileInOneWriteAtTheEndOfTheFrame) {
    SaveBaby(Afternoon, [](auto& state) {
        state.Set(StatId::Hygiene, 20.0f);
        state.Set(StatId::Satiety, 20.0f);
    });
    LaunchAndWait();
    gameSave->WriteNow();
    const std::string before = ReadText(SaveFile());
    ASSERT_EQ(OnDisk().wakeHour, 0);
    ASSERT_EQ(CountOf(OnDisk(), "croquettes"), 6);  // the starter allowance

    // A care action changes the creature, whose part waits for the next write.
    ASSERT_TRUE(controller->TryApply(content.Action("laver").get()));
    const float hygiene = controller->State()->Get(StatId::Hygiene);
    EXPECT_GT(hygiene, 20.0f);
    EXPECT_FALSE(gameSave->Requested());
    EndFrame();
    EXPECT_EQ(ReadText(SaveFile()), before) << "a care action alone waits for the autosave";

    // A meal and an option in the same frame: two requests, one write, which carries the care too.
    ASSERT_TRUE(feed->TryFeed(content.catalog->Find("croquettes")));
    steps.panels.views.options->ChooseWake(2);
    EXPECT_EQ(settings->WakeHour(), 8);
    EXPECT_TRUE(gameSave->Requested());
    EXPECT_EQ(ReadText(SaveFile()), before) << "nothing is written before the frame ends";
    EndFrame();
    EXPECT_FALSE(gameSave->Requested());
    EXPECT_EQ(ReadText(BackupFile()), before) << "written once: the backup is the file before the frame";
    const SaveData saved = OnDisk();
    EXPECT_EQ(CountOf(saved, "croquettes"), 5);
    EXPECT_EQ(saved.wakeHour, 8);
    ASSERT_TRUE(saved.creature.has_value());
    EXPECT_FLOAT_EQ(saved.creature->Get(StatId::Hygiene), hygiene);
    EXPECT_GT(saved.creature->Get(StatId::Satiety), 20.0f);

    // Nothing asked, nothing written.
    const std::string after = ReadText(SaveFile());
    Frames(1.0);
    EXPECT_EQ(ReadText(SaveFile()), after);
}

}  // namespace PlaythroughTests

// The choice of an appearance: the precise form first, then the lineage's default, then any entry
// of the lineage, then any entry of the stage; an Elder without its own looks borrows the Adult's.
#include "gameplay/staging/CreatureVisualTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Gameplay::CreatureVisualEntry;
using Tovrelune::Gameplay::CreatureVisualTable;

namespace {

// Each entry is told apart by its prefab file name, standing in for its model.
CreatureVisualEntry Entry(EvolutionStage stage, Lineage lineage, std::string formId, std::string name) {
    CreatureVisualEntry entry;
    entry.stage = stage;
    entry.lineage = lineage;
    entry.formId = std::move(formId);
    entry.prefabFile = std::move(name);
    return entry;
}

std::string Chosen(const CreatureVisualTable& table, EvolutionStage stage, const std::string& formId, Lineage lineage) {
    const CreatureVisualEntry* entry = table.Resolve(stage, formId, lineage);
    return entry != nullptr ? entry->prefabFile : "none";
}

}  // namespace

TEST(CreatureVisualTable, ResolveFallsBackFromTheFormToTheLineageToTheStage) {
    using S = EvolutionStage;
    using L = Lineage;
    CreatureVisualTable table;
    table.entries = {
        Entry(S::Adult, L::Glace, "", "glace default"), Entry(S::Adult, L::Feu, "salamandre", "salamandre"),
        Entry(S::Adult, L::Feu, "", "feu default"),     Entry(S::Adult, L::Feu, "", "feu later default"),
        Entry(S::Adult, L::Feu, "phenix", "phenix"),    Entry(S::Teen, L::Feu, "flambard", "flambard"),
        Entry(S::Teen, L::Feu, "lumignon", "lumignon"), Entry(S::Child, L::Glace, "grelon", "grelon"),
        Entry(S::Baby, L::Feu, "", "feu baby"),
    };
    const struct {
        S stage;
        std::string formId;
        L lineage;
        std::string expected;
    } cases[] = {
        {S::Adult, "phenix", L::Feu, "phenix"},              // the exact form, even after defaults
        {S::Adult, "phenix", L::Glace, "phenix"},            // a form id is unique: its lineage does not matter
        {S::Adult, "inconnu", L::Feu, "feu later default"},  // two defaults of the lineage: the later one
        {S::Adult, "", L::Feu, "feu later default"},
        {S::Adult, "", L::Glace, "glace default"},
        {S::Teen, "braisillon", L::Feu, "flambard"},  // no default: the first entry of the lineage, whatever its form
        {S::Teen, "", L::Glace, "flambard"},          // nothing of the lineage: the first entry of the stage
        {S::Child, "tison", L::Feu, "grelon"},
        {S::Egg, "", L::Feu, "none"},                    // no entry of the stage at all
        {S::Elder, "salamandre", L::Feu, "salamandre"},  // no Elder entries: the Adult ones, same rules
        {S::Elder, "", L::Glace, "glace default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.stage) + "/" + c.formId + "/" + ToString(c.lineage));
        EXPECT_EQ(Chosen(table, c.stage, c.formId, c.lineage), c.expected);
    }
}

TEST(CreatureVisualTable, AnElderWithAnyLookOfItsOwnNeverBorrowsTheAdults) {
    using S = EvolutionStage;
    CreatureVisualTable table;
    table.entries = {
        Entry(S::Adult, Lineage::Feu, "phenix", "adult phenix"),
        Entry(S::Elder, Lineage::Glace, "", "glace elder"),
    };
    // An Elder entry of another lineage is still an Elder appearance: the first of its stage.
    EXPECT_EQ(Chosen(table, S::Elder, "phenix", Lineage::Feu), "glace elder");

    table.entries.pop_back();
    table.entries.push_back(Entry(S::Child, Lineage::Feu, "", "child"));
    // Neither Elder nor Adult: nothing, even though other stages have entries.
    EXPECT_EQ(
        Chosen(CreatureVisualTable{{Entry(S::Child, Lineage::Feu, "", "child")}, nullptr}, S::Elder, "", Lineage::Feu),
        "none");
    EXPECT_EQ(Chosen(table, S::Elder, "", Lineage::Feu), "adult phenix");
}

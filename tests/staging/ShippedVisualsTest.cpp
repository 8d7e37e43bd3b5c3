// The appearances shipped with the game: the table and every model it names load cleanly, every
// form of the evolution table has its own look, every creature carries the shared rig, and a broken
// file falls back to the copy built into the game.
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/assets/AssetFolderFixture.h"
#include "gameplay/staging/CreatureVisualLoader.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Gameplay::AssetReport;
using Tovrelune::Gameplay::CreatureVisualEntry;
using Tovrelune::Gameplay::CreatureVisualizer;
using Tovrelune::Gameplay::CreatureVisualLoader;
using Tovrelune::Gameplay::CreatureVisualTable;

namespace {

// Puts one issue on each line so that a failed expectation can print the whole report; an empty
// report gives an empty string.
std::string Issues(const AssetReport& report) {
    std::string text;
    for (const auto& issue : report.Issues()) text += issue.Text() + "\n";
    return text;
}

// Loaded once: painting every portrait is the slow part.
const CreatureVisualTable& Shipped() {
    // A function-local static runs the lambda once, on the first call, so a dirty report fails
    // whichever test happens to call first and later tests just reuse the table. The tests
    // therefore share one table and must not change it.
    static const std::shared_ptr<const CreatureVisualTable> table = [] {
        AssetReport report;
        auto loaded = CreatureVisualLoader::Load(TOVRELUNE_SOURCE_ASSETS, report, {});
        // EXPECT and not ASSERT, because a fatal assertion returns void and this lambda has to
        // return the table.
        EXPECT_TRUE(report.Empty()) << Issues(report);
        return loaded;
    }();
    return *table;
}

// Scans the entries itself and wants all three keys equal plus a model, so a stage's default
// entry, whose form id is empty, cannot pass for a named form.
bool HasExactEntry(const CreatureVisualTable& table, EvolutionStage stage, const std::string& formId, Lineage lineage) {
    for (const CreatureVisualEntry& entry : table.entries) {
        if (entry.stage == stage && entry.formId == formId && entry.lineage == lineage && entry.prefab) return true;
    }
    return false;
}

}  // namespace

TEST(ShippedVisuals, TheTableLoadsCleanlyWithTheSharedControllerAModelAndAPortraitForEveryEntry) {
    const CreatureVisualTable& table = Shipped();
    EXPECT_EQ(table.Controller(), Tovrelune::Gameplay::CreatureAnimation::Controller());
    // Without entries the loop below would check nothing and the test would pass.
    ASSERT_FALSE(table.entries.empty());
    for (const CreatureVisualEntry& entry : table.entries) {
        SCOPED_TRACE(entry.prefabFile);
        EXPECT_TRUE(entry.Prefab());
        // Painted when a panel first asks, not at start-up.
        EXPECT_EQ(entry.previewIcon, nullptr);
        // Fatal, because the next line follows the icon's pointer to read its texture.
        ASSERT_TRUE(entry.PreviewIcon());
        const Engine::Texture& picture = *entry.PreviewIcon()->GetTexture();
        // A portrait: the creature in the middle, nothing in the corners.
        EXPECT_EQ(picture.GetPixel(0, 0).a, 0);
        // Width and height minus one give the last valid pixel, the corner opposite (0, 0). With
        // the alpha of 255 at the centre, these samples rule out both a blank picture and one
        // filled edge to edge.
        EXPECT_EQ(picture.GetPixel(picture.Width() - 1, picture.Height() - 1).a, 0);
        EXPECT_EQ(picture.GetPixel(picture.Width() / 2, picture.Height() / 2).a, 255);
    }
    // The Elder wears its adult's model in the same colours: one portrait serves both.
    EXPECT_EQ(table.Resolve(EvolutionStage::Elder, "phenix", Lineage::Feu)->PreviewIcon(),
              table.Resolve(EvolutionStage::Adult, "phenix", Lineage::Feu)->PreviewIcon());
    // The comparison is between icon objects, not their pixels: the two lineages' eggs must not
    // share a portrait the way the Elder and the adult do above.
    EXPECT_NE(table.Resolve(EvolutionStage::Egg, "", Lineage::Feu)->PreviewIcon(),
              table.Resolve(EvolutionStage::Egg, "", Lineage::Glace)->PreviewIcon());
}

TEST(ShippedVisuals, EveryFormOfTheEvolutionTableHasItsOwnLookAndEveryStageADefault) {
    AssetReport report;
    const auto content = Tovrelune::Gameplay::ContentLoader::Load(TOVRELUNE_SOURCE_ASSETS, report);
    // The test reads the rules through this pointer, so a missing table has to stop it here; an
    // empty rule list would leave the loops with nothing to prove.
    ASSERT_TRUE(content.evolutionTable);
    ASSERT_FALSE(content.evolutionTable->rules.empty());
    const CreatureVisualTable& table = Shipped();
    for (const auto& rule : content.evolutionTable->rules) {
        SCOPED_TRACE(rule.resultFormId);
        // The rule's own stage, form and lineage are the key, so a new rule in the evolution table
        // fails here until the visual table has a matching entry.
        EXPECT_TRUE(HasExactEntry(table, rule.stage, rule.resultFormId, rule.lineage));
        // Old age keeps the adult's look, a little smaller: its own entry.
        if (rule.stage == EvolutionStage::Adult) {
            // An adult rule asks for two entries: the phenix of Feu needs one at Adult and another
            // at Elder under the same form id.
            EXPECT_TRUE(HasExactEntry(table, EvolutionStage::Elder, rule.resultFormId, rule.lineage));
        }
    }
    for (Lineage lineage : {Lineage::Feu, Lineage::Glace}) {
        // Walks the stages by number from 0 up to and including Elder. This relies on the
        // enumerators having no gaps; a stage added after Elder would not be visited.
        for (int stage = 0; stage <= static_cast<int>(EvolutionStage::Elder); ++stage) {
            SCOPED_TRACE(ToString(static_cast<EvolutionStage>(stage)) + " " + ToString(lineage));
            EXPECT_TRUE(HasExactEntry(table, static_cast<EvolutionStage>(stage), "", lineage));
        }
    }
    // The adult forms of a lineage each have a model of their own: recognisable, not recoloured.
    for (Lineage lineage : {Lineage::Feu, Lineage::Glace}) {
        // Holds template addresses, so two forms that share one model collapse into a single
        // element. Three forms on two models would give a size of 2 against a count of 3.
        std::set<const Engine::ModelTemplate*> models;
        int forms = 0;
        for (const auto& rule : content.evolutionTable->rules) {
            if (rule.stage != EvolutionStage::Adult || rule.lineage != lineage) continue;
            // Counts rules, not distinct form ids: two adult rules leading to the same form in one
            // lineage would count twice but add one model, and the comparison below would fail.
            ++forms;
            models.insert(table.Resolve(EvolutionStage::Adult, rule.resultFormId, lineage)->prefab.get());
        }
        EXPECT_EQ(static_cast<int>(models.size()), forms);
    }
}

TEST(ShippedVisuals, EveryModelBuildsWithItsAnimatorOnTheSkeletonsParentAndNamedEyes) {
    const CreatureVisualTable& table = Shipped();
    // Set up before the application so that complaints made while it starts and while models are
    // built are captured too.
    Engine::LogCapture log(false);
    Engine::Application app;
    CreatureVisualizer& visualizer = app.GetScene().CreateGameObject("Visuals").AddComponent<CreatureVisualizer>();
    // The table belongs to the static inside Shipped, so this second shared_ptr gets a deleter
    // that does nothing; the default one would delete an object it does not own.
    visualizer.table = std::shared_ptr<const CreatureVisualTable>(&table, [](const CreatureVisualTable*) {});
    app.Start();
    for (const CreatureVisualEntry& entry : table.entries) {
        SCOPED_TRACE(entry.prefabFile);
        // The same visualizer builds entry after entry, so each pass also exercises replacing the
        // model of the pass before.
        visualizer.Build(entry);
        Engine::GameObject* model = visualizer.CurrentModel();
        // The pointers are checked with fatal assertions because the following lines go through
        // them.
        ASSERT_NE(model, nullptr);
        Engine::GameObject* skeleton = model->FindDescendant(CreatureVisualizer::SkeletonRootName);
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(visualizer.CurrentAnimator(), nullptr);
        // Compares addresses: the animator has to sit on the very object that is the skeleton
        // root's parent, not merely somewhere above it.
        EXPECT_EQ(&visualizer.CurrentAnimator()->GetGameObject(), skeleton->Parent());
        EXPECT_NE(skeleton->FindDescendant("body"), nullptr);
        // Eyes close when the creature sleeps: they are found by these names.
        if (entry.stage != EvolutionStage::Egg) {
            for (const char* eye : {"eyeL", "eyeR"}) {
                Engine::GameObject* found = skeleton->FindDescendant(eye);
                ASSERT_NE(found, nullptr) << eye;
                EXPECT_GT(found->ChildCount(), 0u) << eye << " has its highlight";
            }
        }
        // One frame lets the freshly built model animate before the next replaces it. Anything it
        // logs is caught by the check after the loop.
        app.Step(1.0 / 60.0);
    }
    // One child is left after all the builds, which shows that a build removes the earlier model;
    // otherwise there would be one child per entry.
    EXPECT_EQ(visualizer.GetGameObject().ChildCount(), 1u);
    EXPECT_TRUE(log.Lines().empty()) << "every model animates without complaint\n" << log.Dump();
}

TEST(ShippedVisuals, ABrokenModelFileFallsBackToItsBuiltInCopyAndAMissingTableToTheBuiltInTable) {
    // The files are damaged in a copy, since the tests above read the real asset folder.
    TestSupport::AssetFolderCopy assets;
    // The text is well-formed JSON, so the file is refused for what it describes and not for its
    // syntax.
    assets.WriteText("models/creatures/feu_adulte_phenix.json",
                     R"({"name": "Phénix", "root": {"mesh": {"kind": "sphere"}}})");
    AssetReport report;
    CreatureVisualLoader::Options quick;
    // Skips the painting, which this part does not need, and leaves PreviewIcon null.
    quick.portraits = CreatureVisualLoader::Portraits::None;
    auto table = CreatureVisualLoader::Load(assets.Folder(), report, quick);
    const CreatureVisualEntry* phenix = table->Resolve(EvolutionStage::Adult, "phenix", Lineage::Feu);
    ASSERT_NE(phenix, nullptr);
    EXPECT_TRUE(phenix->prefab) << "the built-in phoenix stands in";
    EXPECT_EQ(phenix->PreviewIcon(), nullptr) << "portraits were not asked for";

    // A renderer's own painter is asked once per model and colour, when a panel first shows it.
    CreatureVisualLoader::Options drawn;
    int painted = 0;
    // The counter is captured by reference because the painter runs after Load has returned, when
    // an icon is first asked for; the counter must still be alive then.
    drawn.painter = [&painted](const Engine::ModelTemplate& model,
                               const Tovrelune::Gameplay::PortraitOptions& options) {
        ++painted;
        EXPECT_EQ(options.tint, glm::vec4(1.0f));
        // The sprite takes the model's name, which lets the check below tell which model was
        // painted.
        return std::make_shared<Engine::Sprite>(std::make_shared<Engine::Texture>(8, 8), model.Name());
    };
    // A second report keeps the first load's issues apart; the message checks further down still
    // read the first one.
    AssetReport again;
    table = CreatureVisualLoader::Load(assets.Folder(), again, drawn);
    EXPECT_EQ(painted, 0);
    // The Elder asks first and triggers the painting. The adult then asks for the same model in
    // the same colour, so the count stays at 1.
    EXPECT_EQ(table->Resolve(EvolutionStage::Elder, "salamandre", Lineage::Feu)->PreviewIcon()->Name(), "Salamandre");
    (void)table->Resolve(EvolutionStage::Adult, "salamandre", Lineage::Feu)->PreviewIcon();
    EXPECT_EQ(painted, 1);
    EXPECT_THAT(Issues(report),
                ::testing::HasSubstr("models/creatures/feu_adulte_phenix.json : contenu integre utilise a la place"));
    EXPECT_THAT(Issues(report), ::testing::HasSubstr("modele illisible"));

    // Now the table and one of the models are both gone, so the entry for aurore and its model
    // each have to come from the built-in copies.
    assets.Remove("CreatureVisualTable.json");
    assets.Remove("models/creatures/glace_adulte_aurore.json");
    AssetReport second;
    table = CreatureVisualLoader::Load(assets.Folder(), second, quick);
    // The built-in table must have as many entries as the shipped file, so the two have to be kept
    // in step.
    EXPECT_EQ(table->entries.size(), Shipped().entries.size());
    EXPECT_TRUE(table->Resolve(EvolutionStage::Adult, "aurore", Lineage::Glace)->prefab);
    EXPECT_THAT(Issues(second), ::testing::HasSubstr("CreatureVisualTable.json : contenu integre utilise a la place"));
}

TEST(ShippedVisuals, BadFieldsOfTheTableAreRefusedWithTheirPlace) {
    TestSupport::AssetFolderCopy assets;
    // Three separate faults go into one file and all three are expected in the report, so loading
    // must not stop at the first. Indices count from 0: entries/3 is the fourth entry.
    assets.Set("CreatureVisualTable.json", "/entries/3/scale", 0.0);
    assets.Set("CreatureVisualTable.json", "/entries/4/tint", nlohmann::json::array({1.0, 2.0, 0.5}));
    assets.Set("CreatureVisualTable.json", "/controller", "marionnette");
    AssetReport report;
    CreatureVisualLoader::Options quick;
    quick.portraits = CreatureVisualLoader::Portraits::None;
    auto table = CreatureVisualLoader::Load(assets.Folder(), report, quick);
    // The lookup uses the path of the field, written entries[3].scale in the report where the edit
    // above used /entries/3/scale.
    EXPECT_NE(report.ErrorAbout("entries[3].scale"), nullptr) << Issues(report);
    EXPECT_NE(report.ErrorAbout("entries[4].tint"), nullptr) << Issues(report);
    EXPECT_NE(report.ErrorAbout("controller"), nullptr) << Issues(report);
    // The shipped table took the bad file's place, whole.
    EXPECT_EQ(table->entries[3].scale, Shipped().entries[3].scale);
    // The unknown controller name from the bad file must not survive in the table that replaces
    // it.
    EXPECT_EQ(table->Controller(), Tovrelune::Gameplay::CreatureAnimation::Controller());
}

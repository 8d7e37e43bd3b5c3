// The creature's model on screen: one instance at a time, rebuilt only when its look changes, sized
// by the table and the genes, tinted by the hue gene and old age, animated from the skeleton's parent.
#include "gameplay/staging/CreatureVisualizer.h"

#include "gameplay/controller/ControllerFixture.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/MeshRenderer.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Gameplay::CreatureVisualEntry;
using Tovrelune::Gameplay::CreatureVisualizer;
using Tovrelune::Gameplay::CreatureVisualTable;

namespace {

// A white body and a grey, hidden cap under the skeleton root, as every creature is built.
constexpr const char* RiggedModel = R"({
  "name": "Rigged",
  "root": {"name": "Top", "children": [{"name": "root", "children": [
    {"name": "body", "mesh": {"kind": "sphere", "radius": 0.4}},
    {"name": "cap", "active": false, "mesh": {"kind": "sphere", "radius": 0.1}, "color": [0.5, 0.5, 0.5]}
  ]}]}
})";
// With no node called root in it, this model exercises the fallback for the animator's place, and
// its top node's name, Lump, tells it apart from the rigged model's Top.
constexpr const char* PlainModel =
    R"({"name": "Plain", "root": {"name": "Lump", "mesh": {"kind": "sphere", "radius": 0.3}}})";

// A failed parse is reported with the parser's message and a null model is still returned: the
// ASSERT macros need a void function, so EXPECT is the form that works here.
std::shared_ptr<const Engine::ModelTemplate> Model(const char* json) {
    std::string error;
    auto model = Engine::ModelTemplate::Parse(json, "test", error);
    EXPECT_TRUE(model) << error;
    return model;
}

// The lineage is fixed to Feu, so entries differ by stage and form id. A scale of 1 leaves the
// size to the genes alone.
CreatureVisualEntry Entry(EvolutionStage stage, std::string formId, const char* model, float scale = 1.0f) {
    CreatureVisualEntry entry;
    entry.stage = stage;
    entry.lineage = Lineage::Feu;
    entry.formId = std::move(formId);
    entry.prefab = Model(model);
    entry.scale = scale;
    return entry;
}

// How many warnings read exactly `text`.
std::size_t Warnings(const Engine::LogCapture& log, const std::string& text) {
    std::size_t count = 0;
    // The && binds tighter than the ?:, so a line adds 1 when both its level and its whole text
    // match. A warning that merely contains the text does not count.
    for (const auto& line : log.Lines()) count += line.level == Engine::LogLevel::Warning && line.text == text ? 1 : 0;
    return count;
}

// The tolerance of 1e-4 is there because the expected colours in the tint table are rounded to
// four decimals, such as 0.7393 for 0.73933.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-4f) << "channel " << c;
}

// Wires a visualizer to the scene's controller, a two-entry table and an anchor, but leaves it
// switched off. A test prepares the creature and the table first, then calls Show, and reads from
// builds how many times a model was made.
class VisualizerScene : public TestSupport::ControllerScene {
protected:
    VisualizerScene() {
        auto made = std::make_shared<CreatureVisualTable>();
        made->controller = Tovrelune::Gameplay::CreatureAnimation::Controller();
        // The order matters to the tests: entries[0], the rigged Baby at scale 0.8, is changed or
        // built by index. Its empty form id makes it the default that a Baby of an unlisted form
        // falls back to.
        made->entries = {Entry(EvolutionStage::Baby, "", RiggedModel, 0.8f),
                         Entry(EvolutionStage::Child, "tison", PlainModel)};
        table = made;
        anchor = &app.GetScene().CreateGameObject("Anchor");
        Engine::GameObject& holder = app.GetScene().CreateGameObject("Visuals");
        // The holder is inactive before the component is added, so the visualizer is not enabled
        // until Show, when its creature, table and anchor are already set.
        holder.SetActive(false);
        visualizer = &holder.AddComponent<CreatureVisualizer>();
        visualizer->creature = controller;
        visualizer->table = table;
        visualizer->anchor = *anchor;
        rebuilt = visualizer->VisualRebuilt.Subscribe([this] { ++builds; });
    }

    // The creature appears when the visualizer is switched on.
    void Show() { visualizer->GetGameObject().SetActive(true); }
    // Changes the look but not the true stage, then sends the notification the visualizer listens
    // to. The controller must already have a state, so Hatched comes first.
    void Wear(EvolutionStage stage, const std::string& formId) {
        controller.State()->appearanceStage = stage;
        controller.State()->appearanceFormId = formId;
        controller.NotifyChanged();
    }

    std::shared_ptr<CreatureVisualTable> table;
    Engine::GameObject* anchor = nullptr;
    CreatureVisualizer* visualizer = nullptr;
    Engine::Subscription rebuilt;
    int builds = 0;
};

}  // namespace

TEST_F(VisualizerScene, TheModelIsBuiltUnderTheAnchorSizedAnimatedFromTheSkeletonsParent) {
    // The size gene is set before Show because the model takes its scale when it is built, and
    // showing the visualizer is what builds it.
    Hatched().genetics.size = 1.35f;
    Show();

    ASSERT_EQ(anchor->ChildCount(), 1u);
    Engine::GameObject* model = visualizer->CurrentModel();
    ASSERT_EQ(model, anchor->GetChild(0));
    EXPECT_EQ(model->Name(), "Top");
    EXPECT_EQ(builds, 1);
    // 0.8 from the table times the inherited 1.35.
    EXPECT_NEAR(visualizer->CurrentScale(), 1.08f, 1e-6f);
    EXPECT_NEAR(model->GetTransform().LocalScale().y, 1.08f, 1e-6f);

    Engine::Animator* animator = visualizer->CurrentAnimator();
    ASSERT_NE(animator, nullptr);
    // In the rigged model the parent of root is Top, so the animator ends up on the model's own
    // top object, one level above the skeleton.
    EXPECT_EQ(&animator->GetGameObject(), model->FindDescendant("root")->Parent());
    EXPECT_EQ(animator->Controller(), Tovrelune::Gameplay::CreatureAnimation::Controller());
    EXPECT_FALSE(animator->ApplyRootMotion());
}

TEST_F(VisualizerScene, ANewLookReplacesTheModelOnceAndNothingElseRebuildsIt) {
    Hatched();
    Show();
    // A Ref turns false once its object is destroyed, which a raw pointer could not report, so the
    // old model can still be asked about after the swap.
    Engine::Ref<Engine::GameObject> first = *visualizer->CurrentModel();

    Wear(EvolutionStage::Child, "tison");
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first) << "the old model is on its way out";
    // No frame has run since the change, so the old model must leave the anchor at once rather
    // than at the next step.
    ASSERT_EQ(anchor->ChildCount(), 1u) << "exactly one model in the room";
    EXPECT_EQ(visualizer->CurrentModel()->Name(), "Lump");
    // A model without a skeleton is animated from its top.
    EXPECT_EQ(&visualizer->CurrentAnimator()->GetGameObject(), visualizer->CurrentModel());

    // Genes, the true stage and plain refreshes do not rebuild the look.
    controller.State()->genetics.size = 0.8f;
    // The true stage differs from the appearance stage here. The look is keyed on the appearance
    // fields, so even Elder leaves the model alone.
    controller.State()->stage = EvolutionStage::Elder;
    controller.NotifyChanged();
    visualizer->Refresh();
    EXPECT_EQ(builds, 2);
    app.Step(1.0 / 60.0);
    EXPECT_EQ(anchor->ChildCount(), 1u);

    // Someone else removed the model: the next change brings one back.
    visualizer->CurrentModel()->Destroy();
    // The look is the same as before, so it is the absence of a model that triggers this build and
    // takes the count from 2 to 3.
    controller.NotifyChanged();
    EXPECT_EQ(builds, 3);
}

TEST_F(VisualizerScene, AMissingLookWarnsAtEachAttemptAndKeepsTheModelShown) {
    Engine::LogCapture log(false);
    CreatureState& state = Hatched();
    state.appearanceStage = EvolutionStage::Teen;
    state.appearanceFormId = "flambard";
    Show();
    // Show made the first attempt and this is the second, with the look unchanged in between,
    // hence the two identical warnings expected below.
    controller.NotifyChanged();
    const std::string warning = "[Visualizer] Aucune apparence pour Teen/flambard.";
    // Without a model every change tries again.
    EXPECT_EQ(Warnings(log, warning), 2u) << log.Dump();
    EXPECT_EQ(visualizer->CurrentModel(), nullptr);
    EXPECT_EQ(builds, 0);

    // No entry is called flammeche, so the Baby default with its empty form id is used and a model
    // appears without a warning.
    Wear(EvolutionStage::Baby, "flammeche");
    Engine::GameObject* shown = visualizer->CurrentModel();
    ASSERT_NE(shown, nullptr);
    // The table has no Adult entry, so this look cannot be resolved. Wear notifies once and the
    // next line notifies again, yet a single warning is expected because a model is already
    // showing.
    Wear(EvolutionStage::Adult, "phenix");
    controller.NotifyChanged();
    // Once a model exists, one warning for the new look, and the old model stays on screen.
    EXPECT_EQ(Warnings(log, "[Visualizer] Aucune apparence pour Adult/phenix."), 1u) << log.Dump();
    EXPECT_EQ(visualizer->CurrentModel(), shown);

    // An entry without a model counts as no appearance.
    table->entries.push_back(CreatureVisualEntry{});
    // The default-built entry has no prefab. Its stage matches, so the table does hold something
    // for an Elder, but there is nothing to instantiate. The form id is empty, which is why the
    // message ends in a bare slash.
    table->entries.back().stage = EvolutionStage::Elder;
    Wear(EvolutionStage::Elder, "");
    EXPECT_EQ(Warnings(log, "[Visualizer] Aucune apparence pour Elder/."), 1u) << log.Dump();
}

TEST_F(VisualizerScene, WithoutCreatureStateOrTableNothingHappensAndADisabledViewStopsListening) {
    Engine::LogCapture log(false);
    Show();  // the controller has no state yet
    EXPECT_EQ(visualizer->CurrentModel(), nullptr);
    // The two missing pieces are tried one after the other: first a table without a creature
    // state, now a state without a table. Both must stay silent, unlike a look that cannot be
    // found.
    visualizer->table = nullptr;
    Hatched();
    controller.NotifyChanged();
    EXPECT_EQ(visualizer->CurrentModel(), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();

    visualizer->table = table;
    controller.NotifyChanged();
    ASSERT_NE(visualizer->CurrentModel(), nullptr);
    visualizer->SetEnabled(false);
    Wear(EvolutionStage::Child, "tison");
    EXPECT_EQ(builds, 1);
    EXPECT_NE(visualizer->CurrentModel(), nullptr) << "the model stays while the view is off";
    // Enabling again must compare the present look with the model shown, since the change to Child
    // was notified while nobody was listening.
    visualizer->SetEnabled(true);
    EXPECT_EQ(visualizer->CurrentModel()->Name(), "Lump");
}

TEST_F(VisualizerScene, TheTintTurnsWithTheHueGeneAndDullsWithOldAge) {
    CreatureState& state = Hatched();
    const glm::vec4 white(1.0f);
    const glm::vec4 warm(1.0f, 0.5f, 0.25f, 0.8f);
    const glm::vec4 elder = visualizer->elderTint;
    // The numbers follow from HSV. Warm has hue 0.0556 and saturation 0.75; half a gene adds 0.06
    // and 0.1, giving 0.1156 and 0.85, so green is 1 - 0.85 * (1 - 0.6933) = 0.7393 and blue is
    // 0.15. The saturation step is 0.1 at a quarter gene too, while the turn shrinks to 0.03.
    // Alpha passes through, and the elder tint multiplies the turned colour.
    const struct {
        const char* what;
        glm::vec4 tint;
        float hue;
        bool isElder;
        glm::vec4 expected;
    } cases[] = {
        {"white stays white", white, 0.0f, false, white},
        {"a hue gene at the threshold changes nothing", warm, 0.0001f, false, warm},
        {"half a gene: 0.06 of a turn and 0.1 more saturation", warm, 0.5f, false, {1.0f, 0.7393f, 0.15f, 0.8f}},
        {"a grey takes a faint colour", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), 0.25f, false, {0.5f, 0.459f, 0.45f, 1.0f}},
        {"the hue wraps past red", glm::vec4(1.0f, 0.2f, 0.5f, 1.0f), 1.0f, false, {1.0f, 0.4105f, 0.1f, 1.0f}},
        {"an Elder in white wears the elder tint", white, 0.0f, true, elder},
        {"an Elder is turned, then dulled", warm, 0.5f, true, glm::vec4(1.0f, 0.7393f, 0.15f, 0.8f) * elder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.genetics.hue = c.hue;
        state.stage = c.isElder ? EvolutionStage::Elder : EvolutionStage::Adult;
        CreatureVisualEntry entry;
        entry.tint = c.tint;
        ExpectColor(visualizer->TintFor(entry), c.expected);
    }
    // The appearance stage does not make an Elder: only the true stage does.
    state.stage = EvolutionStage::Adult;
    state.appearanceStage = EvolutionStage::Elder;
    state.genetics.hue = 0.0f;
    ExpectColor(visualizer->TintFor(CreatureVisualEntry{}), white);
}

TEST_F(VisualizerScene, OnlyATintedModelGetsColourOverridesOnEveryPartHiddenOnesIncluded) {
    CreatureState& state = Hatched();
    Show();
    std::vector<Engine::MeshRenderer*> parts;
    // Passing true includes inactive objects. Without it the hidden cap would be left out and the
    // count would be 1.
    visualizer->CurrentModel()->GetComponentsInChildren(parts, true);
    ASSERT_EQ(parts.size(), 2u);
    for (const Engine::MeshRenderer* part : parts) EXPECT_FALSE(part->HasPropertyBlock());

    state.stage = EvolutionStage::Elder;
    // Build is called directly because a change of the true stage alone does not rebuild the
    // model, and the tint is applied when one is built.
    visualizer->Build(table->entries[0]);
    // The pointers gathered so far belong to the model that Build has just replaced, so they are
    // dropped before the new parts are collected.
    parts.clear();
    visualizer->CurrentModel()->GetComponentsInChildren(parts, true);
    ASSERT_EQ(parts.size(), 2u);
    // The white body takes exactly the elder tint; the grey cap keeps its contrast under it.
    ExpectColor(*parts[0]->PropertyBlock().GetColor("_Color"), visualizer->elderTint);
    // The tint is written under both colour names, so a test of _Color alone would miss a part
    // coloured through the other one.
    ExpectColor(*parts[0]->PropertyBlock().GetColor("_BaseColor"), visualizer->elderTint);
    ExpectColor(*parts[1]->PropertyBlock().GetColor("_Color"),
                glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) * visualizer->elderTint);
    EXPECT_EQ(builds, 2);
}

TEST_F(VisualizerScene, AMaterialOverrideDressesEveryPartAndNoControllerMeansNoAnimator) {
    Hatched();
    auto override = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "dress");
    // The shared table is edited before Show, so the first build already sees the override and the
    // absence of a controller.
    table->entries[0].materialOverride = override;
    table->controller = nullptr;
    Show();
    std::vector<Engine::MeshRenderer*> parts;
    visualizer->CurrentModel()->GetComponentsInChildren(parts, true);
    ASSERT_EQ(parts.size(), 2u);
    for (const Engine::MeshRenderer* part : parts) EXPECT_EQ(part->sharedMaterial, override);
    EXPECT_EQ(visualizer->CurrentAnimator(), nullptr);
    // The whole instance is searched, inactive parts included, so an animator that was added but
    // not reported by CurrentAnimator would also fail here.
    EXPECT_EQ(visualizer->CurrentModel()->GetComponentInChildren<Engine::Animator>(true), nullptr);
}

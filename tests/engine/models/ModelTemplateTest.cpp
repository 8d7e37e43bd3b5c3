// Model templates: a JSON node tree becomes game objects with shared meshes and materials, and a
// bad file is refused with the file, the field and the value named.
#include "engine/core/Application.h"
#include "engine/math/Math.h"
#include "engine/models/ModelTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace {

using namespace Engine;

const std::filesystem::path Here = std::filesystem::path(__FILE__).parent_path();

std::shared_ptr<ModelTemplate> Load(const std::filesystem::path& path) {
    std::string error;
    auto model = ModelTemplate::LoadFile(path.string(), error);
    EXPECT_NE(model, nullptr) << error;
    return model;
}

TEST(ModelTemplate, InstancesAreNodeTreesSharingMeshesAndMaterials) {
    const auto lamp = Load(Here / "fixtures" / "lamp.json");
    ASSERT_NE(lamp, nullptr);
    Application app;
    Scene& scene = app.GetScene();
    GameObject& room = scene.CreateGameObject("Room");
    room.SetLayer(2);
    GameObject& first = lamp->Instantiate(scene, &room);
    GameObject& second = lamp->Instantiate(scene);
    app.Start();

    EXPECT_EQ(first.Name(), "Lamp");
    EXPECT_EQ(first.Parent(), &room);
    EXPECT_EQ(first.GetTransform().LocalPosition(), glm::vec3(1, 0, 2));
    EXPECT_LT(Math::Angle(first.GetTransform().LocalRotation(), Math::Euler(0, 90, 0)), 0.01f);
    ASSERT_EQ(first.ChildCount(), 6u);

    auto* pole = first.FindChild("pole")->GetComponent<MeshRenderer>();
    auto* secondPole = second.FindChild("pole")->GetComponent<MeshRenderer>();
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->mesh, secondPole->mesh);  // built once per template
    EXPECT_EQ(pole->sharedMaterial, first.FindChild("foot")->GetComponent<MeshRenderer>()->sharedMaterial);
    EXPECT_NEAR(pole->sharedMaterial->Color().r, 0.7f, 1e-6f);
    EXPECT_NEAR(pole->sharedMaterial->GetFloat("_Smoothness"), 0.2f, 1e-6f);

    // A recoloured node gets its own material, shared with nodes asking for the same colour.
    auto* tinted = first.FindChild("poleTinted")->GetComponent<MeshRenderer>();
    EXPECT_NE(tinted->sharedMaterial, pole->sharedMaterial);
    EXPECT_EQ(tinted->sharedMaterial, first.FindChild("poleTinted2")->GetComponent<MeshRenderer>()->sharedMaterial);
    EXPECT_NEAR(tinted->sharedMaterial->Color().r, 0.2f, 1e-6f);
    EXPECT_NEAR(pole->sharedMaterial->Color().r, 0.7f, 1e-6f);

    // Layers: the top node's own, inherited below unless a node sets another.
    EXPECT_EQ(first.Layer(), 6);
    EXPECT_EQ(first.FindChild("pole")->Layer(), 6);
    EXPECT_EQ(first.FindChild("shade")->Layer(), 7);

    // Colliders are fitted around the node's mesh.
    auto* box = first.FindChild("foot")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.x, 0.4f, 1e-4f);
    EXPECT_NEAR(box->size.y, 0.05f, 1e-4f);
    auto* capsule = first.FindChild("pole")->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_NEAR(capsule->height, 1.0f, 1e-4f);
    EXPECT_NEAR(capsule->radius, 0.03f, 1e-4f);
    ASSERT_NE(first.FindChild("shade")->GetComponent<SphereCollider>(), nullptr);
    EXPECT_EQ(first.FindChild("shade")->GetTransform().LocalScale(), glm::vec3(1.5f));

    EXPECT_FALSE(first.FindChild("bulb")->ActiveSelf());
    EXPECT_EQ(lamp->FindNode("bulb")->material->Shader(), ShaderKind::Unlit);
}

TEST(ModelTemplate, TheExampleCreatureHasTheSharedRig) {
    const auto creature = Load(Here / ".." / ".." / ".." / "assets" / "models" / "feu_baby.json");
    ASSERT_NE(creature, nullptr);
    for (const char* part :
         {"root", "body", "eyeL", "eyeR", "armL", "armR", "earL", "earR", "footL", "footR", "tail"}) {
        EXPECT_NE(creature->FindNode(part), nullptr) << part;
    }
    // The rig's root sits directly under the top node, which plays the animations.
    ASSERT_FALSE(creature->Root().children.empty());
    EXPECT_EQ(creature->Root().children.front().name, "root");
}

// Round parts: a ball, a rounded box and a cylinder, as finely cut as the file allows.
constexpr std::string_view RoundParts = R"({"name": "Round", "root": {"name": "top", "children": [
    {"name": "ball", "mesh": {"kind": "sphere", "radius": 0.5, "segments": 48, "rings": 24}},
    {"name": "crate", "mesh": {"kind": "box", "size": [1, 1, 1], "roundness": 0.1}},
    {"name": "can", "mesh": {"kind": "cylinder", "radius": 0.3, "height": 1, "segments": 48}}]}})";

std::size_t TrianglesOf(const GameObject& top, const char* part) {
    return top.FindChild(part)->GetComponent<MeshRenderer>()->mesh->TriangleCount();
}

TEST(ModelTemplate, MeshesAreBuiltOnFirstUseAsFinelyAsTheirSizeOnScreenNeeds) {
    std::string error;
    const auto Parse = [&] {
        auto model = ModelTemplate::Parse(RoundParts, "round.json", error);
        EXPECT_NE(model, nullptr) << error;
        return model;
    };
    // Nothing is built by reading the file, nor by asking whether a node is there.
    const auto unused = Parse();
    ASSERT_NE(unused, nullptr);
    EXPECT_TRUE(unused->HasNode("ball"));
    EXPECT_EQ(unused->Root().children.size(), 3u);  // Root() builds: what it hands out is whole
    EXPECT_NE(unused->Root().children.front().mesh, nullptr);

    Screen::SetSize(540, 960);
    Application app;
    Scene& scene = app.GetScene();
    GameObject& noCamera = Parse()->Instantiate(scene);  // no size on screen known: as the file asks
    GameObject& view = scene.CreateGameObject("Main Camera");
    view.AddComponent<Camera>().fieldOfView = 50.0f;
    const auto place = [&](float distance) {
        GameObject& spot = scene.CreateGameObject("spot");
        spot.GetTransform().SetPosition({0.0f, 0.0f, -distance});
        return &Parse()->Instantiate(scene, &spot);
    };
    GameObject* near = place(1.0f);
    GameObject* far = place(40.0f);
    for (const char* part : {"ball", "crate", "can"}) {
        EXPECT_LT(TrianglesOf(*far, part), TrianglesOf(*near, part)) << part;
        EXPECT_LE(TrianglesOf(*near, part), TrianglesOf(noCamera, part)) << part;
        EXPECT_GT(TrianglesOf(*far, part), 0u) << part;
    }
    // Close up, the ball is cut as finely as the file allows; far off it stays a ball (at least
    // eight segments around and four rings), not a diamond.
    EXPECT_EQ(TrianglesOf(*near, "ball"), TrianglesOf(noCamera, "ball"));
    EXPECT_GE(TrianglesOf(*far, "ball"), 8u * 4u * 2u - 16u);
}

TEST(ModelTemplate, BadFilesAreRefusedNamingTheFieldAndTheValue) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{", "lamp.json: not valid JSON"},
        {R"({"root": {"name": "a"}})", "lamp.json: name: the model needs a name"},
        {R"({"name": "x"})", "lamp.json: root: missing"},
        {R"({"name": "x", "root": {"name": "a", "mesh": {"kind": "sphere", "radius": -1}}})",
         "lamp.json: root.mesh.radius: expected a positive number, got -1"},
        {R"({"name": "x", "root": {"name": "a", "children": [{"name": "b", "mesh": {"kind": "blob"}}]}})",
         "lamp.json: root.children[0].mesh.kind: unknown mesh kind \"blob\""},
        {R"({"name": "x", "root": {"name": "a", "positon": [0, 0, 0]}})", "lamp.json: root.positon: unknown field"},
        {R"({"name": "x", "root": {"name": "a", "position": [0, 0]}})",
         "lamp.json: root.position: expected [x, y, z], got [0,0]"},
        {R"({"name": "x", "root": {"name": "a", "mesh": {"kind": "sphere", "radius": 1}, "material": "steel"}})",
         "lamp.json: root.material: no material named \"steel\""},
        {R"({"name": "x", "root": {"name": "a", "mesh": {"kind": "sphere", "radius": 1}, "color": [2, 0, 0]}})",
         "lamp.json: root.color: colour channels are 0..1, got [2,0,0]"},
        {R"({"name": "x", "root": {"name": "a", "collider": "box"}})",
         "lamp.json: root.collider: a collider is fitted around"},
        {R"({"name": "x", "root": {"name": "a", "layer": 40}})",
         "lamp.json: root.layer: expected a layer 0..31, got 40"},
        {R"({"name": "x", "root": {"name": ""}})", "lamp.json: root.name: every node needs a non-empty name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ModelTemplate::Parse(c.json, "lamp.json", error), nullptr) << c.json;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
    std::string error;
    EXPECT_EQ(ModelTemplate::LoadFile("/nowhere/model.json", error), nullptr);
    EXPECT_EQ(error, "/nowhere/model.json: cannot open the file");
}

}  // namespace

// The room's objects, each model placed under the room's root at its spot of the layout.
#include "app/assembly/RoomStep.h"

#include "gameplay/staging/RoomLayout.h"
#include "gameplay/staging/TouchableProp.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovrelune::App {

namespace {

// One room template placed at `position` under the room.
Engine::GameObject* PlaceModel(Engine::Scene& scene, Engine::GameObject& room,
                               const std::shared_ptr<const Engine::ModelTemplate>& model, glm::vec3 position) {
    if (!model) {
        return nullptr;
    }
    Engine::GameObject& placed = model->Instantiate(scene, &room);
    placed.GetTransform().SetLocalPosition(position);
    return &placed;
}

// What the creature says when the player taps one of its things.
void Comment(Engine::GameObject* prop, std::vector<std::string> lines) {
    if (prop == nullptr) return;
    prop->AddComponent<Gameplay::TouchableProp>().lines = std::move(lines);
}

// The bed's board named `name` seen from the slot: how far along the slot's x its inner face is
// (the face on the slot's side) and how high above the slot its top is, with what sits on it.
// Nothing without such a board or a mesh on it.
struct BoardReach {
    float face = 0.0f;
    float top = 0.0f;
};

std::optional<BoardReach> Board(const Engine::GameObject& bed, const char* name, const Engine::Transform& slot) {
    const Engine::GameObject* board = bed.FindDescendant(name);
    const Engine::MeshRenderer* renderer = board != nullptr ? board->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr || !renderer->mesh) return std::nullopt;
    const glm::mat4 toSlot = slot.WorldToLocalMatrix() * board->GetTransform().LocalToWorldMatrix();
    const Engine::Bounds box = renderer->mesh->LocalBounds();
    const float low = glm::vec3(toSlot * glm::vec4(box.Min().x, box.center.y, box.center.z, 1.0f)).x;
    const float high = glm::vec3(toSlot * glm::vec4(box.Max().x, box.center.y, box.center.z, 1.0f)).x;
    BoardReach reach;
    reach.face = std::abs(low) < std::abs(high) ? low : high;
    std::vector<const Engine::MeshRenderer*> parts;
    board->GetComponentsInChildren(parts);
    reach.top = box.Transformed(toSlot).Max().y;
    for (const Engine::MeshRenderer* part : parts) {
        if (!part->mesh) continue;
        const glm::mat4 partToSlot = slot.WorldToLocalMatrix() * part->GetTransform().LocalToWorldMatrix();
        reach.top = std::max(reach.top, part->mesh->LocalBounds().Transformed(partToSlot).Max().y);
    }
    return reach;
}

void CommentOnTheRoom(Engine::GameObject& room) {
    Comment(room.FindDescendant("ball"),
            {"Ma balle\u202f! On joue\u202f?", "Boing\u202f!", "Elle roule toute seule..."});
    Comment(room.FindDescendant("plant"),
            {"Elle a bien poussé\u202f!", "Il faut l’arroser\u202f?", "Ça sent la terre."});
    Comment(room.FindDescendant("picture"), {"Le joli soleil\u202f!", "C’est ma colline préférée."});
    Comment(room.FindDescendant("shelf"), {"Tous mes livres\u202f!", "Tu me lis une histoire\u202f?"});
    Comment(room.FindDescendant("lamp"), {"Elle brille la nuit.", "Ma petite lampe."});
    Comment(room.FindDescendant("sillPlant"), {"Une fleur rien que pour moi\u202f!"});
}

}  // namespace

RoomStep RoomStep::Build(Engine::Scene& scene, const GameAssets& assets) {
    namespace Layout = Gameplay::RoomLayout;
    RoomStep made;
    Engine::GameObject& room = scene.CreateGameObject("Room");
    made.room = &room;
    PlaceModel(scene, room, assets.room, glm::vec3(0.0f));
    // Boards laid on boards: the seams between the planks show a darker wood, never the sky.
    Engine::GameObject& underlay = scene.CreateGameObject("floorUnderlay", &room);
    underlay.GetTransform().SetLocalPosition({0.0f, -0.05f, 1.4f});
    underlay.GetTransform().SetLocalScale({3.6f, 1.0f, 6.0f});
    auto& underlayRenderer = underlay.AddComponent<Engine::MeshRenderer>();
    underlayRenderer.mesh = Engine::PrimitiveMesh(Engine::PrimitiveType::Plane);
    underlayRenderer.sharedMaterial = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "floorUnderlay");
    underlayRenderer.sharedMaterial->SetColor({0.36f, 0.25f, 0.18f, 1.0f});
    underlayRenderer.castShadows = false;
    CommentOnTheRoom(room);
    made.ball = room.FindDescendant("ball");
    if (made.ball != nullptr) made.ball->GetTransform().SetPosition(Layout::BallPosition);
    if (Engine::GameObject* bed = PlaceModel(scene, room, assets.bed, Layout::BedPosition)) {
        if (Engine::GameObject* spot = bed->FindDescendant("sleepSpot")) {
            // The sleep pose lies the creature on its side with its head toward the pillow: the
            // pose's root stands a little toward the foot of the bed so that the head rests on it.
            Engine::GameObject& pose = scene.CreateGameObject("lyingPose", spot);
            pose.GetTransform().SetLocalPosition(Layout::LyingPoseOffset);
            made.bedSlot = &pose.GetTransform();
            const std::optional<BoardReach> head = Board(*bed, "headboard", pose.GetTransform());
            const std::optional<BoardReach> foot = Board(*bed, "footboard", pose.GetTransform());
            if (head && foot && head->face < foot->face) {
                made.bedHeadEnd = head->face;
                made.bedFootEnd = foot->face;
                made.bedHeadTop = head->top;
                made.bedFootTop = foot->top;
            }
        }
        Comment(bed, {"Mon lit tout doux.", "Je ferais bien une petite sieste...", "C’est là que je rêve."});
    }
    if (Engine::GameObject* bowl = PlaceModel(scene, room, assets.bowl, Layout::BowlPosition)) {
        Engine::GameObject* spot = bowl->FindDescendant("foodSpot");
        made.foodSpot = spot != nullptr ? spot : bowl;
        Comment(bowl, {"C’est ma gamelle\u202f!", "J’ai un petit creux...", "Miam, bientôt\u202f?"});
    }
    Engine::GameObject& mess = scene.CreateGameObject("messArea", &room);
    mess.GetTransform().SetLocalPosition(Layout::MessCentre);  // just above the rug, so the puddle shows on it
    made.messArea = &mess.GetTransform();
    return made;
}

}  // namespace Tovrelune::App

// Where things stand in the creature's room, for the scene assembly and the staging components:
// the room's model templates, the bed and bowl spots, the floor area a creature may stroll on, the
// window, and the camera framing a portrait phone screen around the top card and the button bar.
// The numbers match the room templates in assets/models/room/ (one unit is about an adult's height).
#pragma once

#include <glm/glm.hpp>

#include <array>

namespace Engine {
class Camera;
}

namespace Tovrelune::Gameplay::RoomLayout {

// Model templates, relative to the assets folder.
inline constexpr const char* RoomModel = "models/room/room.json";  // floor, walls, window, props
inline constexpr const char* BedModel = "models/room/bed.json";    // its empty node "sleepSpot" is where a sleeper lies
inline constexpr const char* BowlModel = "models/room/bowl.json";  // its empty node "foodSpot" is where a meal appears
// The meals, one model per food item of the shop (the item's world model names it): FoodFolder +
// name + ".json".
inline constexpr const char* FoodFolder = "models/food/";
inline constexpr std::array<const char*, 4> FoodModels{"croquettes", "gateau", "pomme", "ragout"};
// Where a knocked-over food lies after a mischief: around this floor spot, beside the bowl.
inline constexpr glm::vec3 MessCentre{0.3f, 0.008f, 0.5f};
inline constexpr float MessSpread = 0.25f;

// Where the sleeping creature's root lies, from the bed's "sleepSpot" (the bed rest then slides it
// along the bed so that the whole sleeper, whatever its form and size, lies between the boards),
// and how far the lying pose sinks into the mattress (model units at scale 1: the sleep clip lifts
// the rig off the floor by itself, so in bed it is lowered back).
inline constexpr glm::vec3 LyingPoseOffset{0.19f, 0.0f, 0.0f};
inline constexpr float LyingSinkUnits = -0.22f;

// World positions of the placed models (their templates stand on y = 0).
// The bed's head stands against the left wall; it is long enough for a grown form lying at its full
// length.
inline constexpr glm::vec3 BedPosition{-0.925f, 0.0f, -1.05f};
inline constexpr glm::vec3 BowlPosition{1.05f, 0.0f, 0.45f};
// Where the creature stands to eat from the bowl: at its room side, a little toward the camera.
inline constexpr glm::vec3 BowlEatingSpot{0.52f, 0.0f, 0.32f};
// The floor the ball rolls on (x, z): in front of the bed, left of the bowl, short of the walls.
// The ball starts the game in it, on the rug's edge in front of the bed.
inline constexpr glm::vec2 BallAreaMin{-1.15f, 0.05f};
inline constexpr glm::vec2 BallAreaMax{0.35f, 0.75f};
inline constexpr glm::vec3 BallPosition{-0.85f, 0.13f, 0.7f};
// Where the creature stands when nothing else moves it, facing the camera (+z).
inline constexpr glm::vec3 CreatureHome{0.0f, 0.0f, 0.1f};
// The open floor a creature may stroll on, x and z: clear of the walls, the props and the bed; the
// bowl stands at its right edge, where the creature comes to eat.
inline constexpr glm::vec2 StrollMin{-1.1f, -0.55f};
inline constexpr glm::vec2 StrollMax{1.1f, 0.9f};
// What the bed and the bowl cover on the floor, x and z.
inline constexpr glm::vec2 BedFootprintMin{-1.7f, -1.5f};
inline constexpr glm::vec2 BedFootprintMax{-0.15f, -0.6f};
inline constexpr glm::vec2 BowlFootprintMin{0.64f, 0.16f};
inline constexpr glm::vec2 BowlFootprintMax{1.46f, 0.74f};
// Centre of the window pane in the back wall; the sky is seen through it.
inline constexpr glm::vec3 WindowCentre{0.55f, 2.0f, -1.6f};
inline constexpr glm::vec2 WindowSize{1.2f, 1.2f};

// The camera: a little above the creature's eyes, looking slightly down at the room, so that the
// sky shows through the window under the top card.
inline constexpr glm::vec3 CameraPosition{0.0f, 1.5f, 4.6f};
inline constexpr glm::vec3 CameraAngles{5.0f, 180.0f, 0.0f};  // degrees: pitch down, heading towards -z
inline constexpr float CameraFieldOfView = 58.0f;             // vertical, degrees
// Shares of the screen's height the interface covers.
inline constexpr float TopCardShare = 0.28f;
inline constexpr float ButtonBarShare = 0.18f;

// Places and sets up a camera as above (position, rotation, field of view).
void FrameCamera(Engine::Camera& camera);

}  // namespace Tovrelune::Gameplay::RoomLayout

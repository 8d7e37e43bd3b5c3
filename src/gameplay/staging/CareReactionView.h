// The creature's answer to a care that worked, on the creature and in the room: a wash makes it
// shake off soap bubbles, tidying earns a proud little hop among sparkles and dust, a lesson a nod
// under circling stars, a scolding a cower under a red "!", play a burst of confetti (the ball game
// is its own), a thing used a sparkle, going to sleep a few rising "Z", a slow stroke a purr and
// hearts. Each has its sound. The motion is the body's (shake, nod, cower, hop): the creature's
// root stays with its movers. The particles are little shapes of the room's style, in the room.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

class CreatureBodyMotion;
class CreatureController;
class CreatureIdleLife;
class CreatureVisualizer;
struct CareAction;
struct ShopItem;

class CareReactionView : public Engine::Component {
public:
    enum class Reaction {
        None = 0,
        Wash = 1,
        Tidy = 2,
        Learn = 3,
        Scold = 4,
        Play = 5,
        Item = 6,
        Sleep = 7,
        Caress = 8
    };

    // Editor-set.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<CreatureVisualizer> visualizer;  // where the body is
    Engine::Ref<CreatureBodyMotion> bodyMotion;  // the shake, the nod, the cower, the purr
    Engine::Ref<CreatureIdleLife> idleLife;      // the proud hop

    // The answer an accepted care gets, by the care's asset name ("laver", "ranger", "apprendre",
    // "gronder", "jouer"); None for another (feeding is answered at the bowl).
    static Reaction For(const CareAction& action);
    // Plays it now, over any one still running: motion, particles, sound.
    void Play(Reaction reaction);

    // The last answer played, and particles still in the room (for the tests).
    Reaction Last() const noexcept { return _last; }
    std::size_t LiveParticles() const noexcept;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    enum class Shape { Sphere = 0, Heart = 1, Z = 2, Bang = 3, Star = 4 };
    struct Particle {
        Engine::Ref<Engine::GameObject> node;
        Shape shape = Shape::Sphere;
        double started = -1.0;  // game seconds; negative: free
        float life = 1.0f;      // seconds
        glm::vec3 origin{0.0f};
        glm::vec3 velocity{0.0f};
        float gravity = 0.0f;  // units/s², down
        float size = 0.05f;
        float orbitRadius = 0.0f;  // > 0: turns around `origin` instead of flying
        float orbitSpeed = 0.0f;   // radians a second
        float orbitPhase = 0.0f;
        float wobble = 0.0f;     // sideways sway while it rises
        bool follows = false;    // rides along with the head (a Z as it goes to bed, the cheer as it runs)
        glm::vec3 offset{0.0f};  // from the top of the head, when it follows
    };

    void OnApplied(const CareAction& action);
    void OnConsumed(const ShopItem& item);
    void OnChanged();
    Particle* Take(Shape shape);
    // A new free particle of that shape in the pool, hidden.
    Particle& Make(Shape shape);
    Particle* Spawn(Shape shape, const std::shared_ptr<Engine::Material>& material, glm::vec3 at, glm::vec3 velocity,
                    float size, float life);
    // Where the body is now: its feet, its middle and the top of its head, in the world.
    void Measure(glm::vec3& feet, glm::vec3& middle, glm::vec3& top, float& width) const;

    std::vector<Particle> _particles;
    std::vector<Engine::MeshRenderer*> _spawnedParts;  // reused by every spawn
    bool _running = false;
    bool _wasAsleep = false;
    bool _knowsSleep = false;
    Reaction _last = Reaction::None;
    Engine::Subscription _onApplied, _onConsumed, _onChanged;
    std::shared_ptr<Engine::Material> _bubble, _sparkle, _dust, _star, _heart, _z, _bang, _shadowPuff;
    std::array<std::shared_ptr<Engine::Material>, 4> _confetti;
};

}  // namespace Tovrelune::Gameplay

// The one source of chance in the game: creature inheritance, mischief, obedience, food, idle life.
// Tests inject a scripted source so every roll is known; the game uses a seeded standard engine.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace Base {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A uniform index in [0, count); 0 when count <= 0.
    virtual int Index(int count) = 0;
    // A uniform float in the closed range [min, max]; min when max <= min.
    virtual float Range(float min, float max) = 0;
};

// A standard engine seeded once; the default for the game.
class DefaultRandomSource final : public IRandomSource {
public:
    DefaultRandomSource();
    explicit DefaultRandomSource(std::uint64_t seed);

    int Index(int count) override;
    float Range(float min, float max) override;

private:
    std::mt19937_64 _engine;
};

// The process-wide source: DefaultRandomSource unless a test or the app installs another.
// Never null; the installed source must outlive its installation (SetShared(nullptr) restores the default).
IRandomSource& SharedRandom();
void SetSharedRandom(IRandomSource* source);

}  // namespace Base

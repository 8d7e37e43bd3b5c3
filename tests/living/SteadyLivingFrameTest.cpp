// The living creature's frames touch no heap once it has lived a little: strolling, stopping,
// idle breaks, breathing, the trip to bed with the camera following and back. Every global
// allocation in this test binary is counted.
#include "LivingScene.h"

#include "gameplay/staging/CreatureWander.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { ++allocations; return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { ++allocations; return std::malloc(size == 0 ? 1 : size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }

namespace {

TEST(SteadyLivingFrame, AllocatesNothingWhileTheCreatureStrollsBreathesAndGoesToBed) {
    const Tovrelune::App::GameAssets assets = Tovrelune::App::GameAssets::Load();
    LivingTests::LivingScene living(assets);
    // A first life: every path has run once (animation states entered, parameters looked up).
    for (int frame = 0; frame < 60 * 20; ++frame) {
        living.Keep(frame >= 60 * 12 && frame < 60 * 16);
        living.app.Step(1.0 / 60.0);
    }
    ASSERT_TRUE(living.creature.bedRest->AtHome());

    int walks = 0;
    bool wasWalking = false;
    bool wentToBed = false;
    const long before = allocations.load();
    for (int frame = 0; frame < 60 * 20; ++frame) {
        living.Keep(frame >= 60 * 12 && frame < 60 * 16);
        living.app.Step(1.0 / 60.0);
        const bool walking = living.creature.wander->IsWalking();
        walks += walking && !wasWalking ? 1 : 0;
        wasWalking = walking;
        wentToBed = wentToBed || living.creature.bedRest->Travel() >= 1.0f;
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(walks, 2) << "it strolled meanwhile";
    EXPECT_TRUE(wentToBed);
    EXPECT_TRUE(living.creature.bedRest->AtHome()) << "and came back";
}

}  // namespace

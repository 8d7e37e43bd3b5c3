// A frame's new text sizes baked on worker threads: the draw takes exactly the bake it would have
// made itself, and bakes the rest on its own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/interface/FontFace.h"
#include "engine/render/interface/GlyphAtlas.h"
#include "engine/render/interface/GlyphBakesAhead.h"

namespace Engine::Sdl {
namespace {

class GlyphBakesAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        face = FontFace::Load(TOVRELUNE_INTERFACE_FONT, &error);
        ASSERT_NE(face, nullptr) << error;
    }
    std::unique_ptr<FontFace> face;
    const std::vector<char32_t> title = {U' ', U'É', U'c', U'l', U'o', U's', U'i', U'n'};
    const std::vector<char32_t> label = {U'F', U'é', U'e'};
};

TEST_F(GlyphBakesAheadTest, EachBakeIsTakenOnceWithExactlyItsCharactersAndIsTheBakeOfTheDraw) {
    GlyphBakesAhead ahead;
    ahead.Add(64, title);
    ahead.Add(18, label);
    ahead.Add(24, label);
    ahead.Start(*face, 2);

    std::unique_ptr<GlyphAtlas> atlas;
    std::string error;
    EXPECT_EQ(ahead.Take(18, title, atlas, error), GlyphBakesAhead::Taken::None) << "other characters";
    EXPECT_EQ(ahead.Take(30, label, atlas, error), GlyphBakesAhead::Taken::None) << "another size";
    for (const auto& [size, characters] : {std::pair{64, title}, std::pair{18, label}, std::pair{24, label}}) {
        // Baked by a worker, or left to the draw when no worker had begun it yet: never lost.
        atlas.reset();
        const GlyphBakesAhead::Taken taken = ahead.Take(size, characters, atlas, error);
        ASSERT_NE(taken, GlyphBakesAhead::Taken::None) << size << " px";
        if (taken == GlyphBakesAhead::Taken::Baked) {
            ASSERT_NE(atlas, nullptr) << error;
            const auto own = GlyphAtlas::Bake(*face, size, characters);
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(atlas->PixelSize(), size);
            EXPECT_EQ(atlas->Coverage(), own->Coverage()) << size << " px: the picture of baking it here";
        } else {
            EXPECT_EQ(atlas, nullptr);
        }
        EXPECT_EQ(ahead.Take(size, characters, atlas, error), GlyphBakesAhead::Taken::None) << "taken once";
    }
    ahead.Stop();
}

TEST_F(GlyphBakesAheadTest, ALoneBakeOrNoWorkerLeavesTheBakingToTheDraw) {
    std::unique_ptr<GlyphAtlas> atlas;
    std::string error;
    GlyphBakesAhead lone;
    lone.Add(18, label);
    lone.Start(*face, 4);
    EXPECT_EQ(lone.Take(18, label, atlas, error), GlyphBakesAhead::Taken::None);

    GlyphBakesAhead unthreaded;  // baking ahead turned off
    unthreaded.Add(18, label);
    unthreaded.Add(24, label);
    unthreaded.Holdings().push_back({18, false, {}});
    unthreaded.Start(*face, 0);
    EXPECT_EQ(unthreaded.Take(24, label, atlas, error), GlyphBakesAhead::Taken::None);
    EXPECT_TRUE(unthreaded.Holdings().empty()) << "the frame's bookkeeping goes with its bakes";
    EXPECT_EQ(atlas, nullptr);
}

TEST_F(GlyphBakesAheadTest, StoppingWithBakesLeftWaitsForTheWorkersAndForgetsThem) {
    GlyphBakesAhead ahead;
    for (int size = 12; size < 40; ++size) {
        ahead.Add(size, label);
    }
    ahead.Start(*face, 2);
    ahead.Stop();  // the workers finish the bake they are at; the rest are never baked
    std::unique_ptr<GlyphAtlas> atlas;
    std::string error;
    EXPECT_EQ(ahead.Take(39, label, atlas, error), GlyphBakesAhead::Taken::None);
}

}  // namespace
}  // namespace Engine::Sdl

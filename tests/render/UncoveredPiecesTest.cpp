// The pieces of a frame left to draw around covers: every pixel no cover wholly contains is in
// exactly one piece, and no pixel a cover wholly contains is in any.
#include "engine/render/UncoveredPieces.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::Sdl {
namespace {

// A table of cover layouts on a 40 by 30 frame goes through a single UncoveredPieces, and the
// returned rectangles are tallied into a count per pixel, which is then compared with a direct
// containment test. As the same object serves each case in turn, anything left over from the case
// before would show as a wrong count. Each case also caps the number of rectangles, so an answer
// that covers the right pixels but is split too finely fails as well.
struct Case {
    const char* name;
    std::vector<PixelRect> covers;
    std::size_t mostPieces;
};

TEST(UncoveredPieces, LeavesEachPixelNoCoverWhollyContainsInExactlyOnePiece) {
    const glm::ivec2 frame(40, 30);
    const std::vector<Case> cases = {
        {"no cover: the frame in one piece", {}, 1},
        {"a card in the middle", {{5.0f, 4.0f, 30.0f, 10.0f}}, 4},
        {"a bar across the bottom", {{0.0f, 25.0f, 40.0f, 5.0f}}, 1},
        {"two cards one above the other (a head-up display)",
         {{2.0f, 1.0f, 36.0f, 8.0f}, {2.0f, 20.0f, 36.0f, 8.0f}},
         7},
        {"overlapping covers", {{4.0f, 4.0f, 20.0f, 20.0f}, {10.0f, 10.0f, 20.0f, 15.0f}}, 8},
        {"edges between pixels: a partly covered pixel is drawn", {{3.5f, 2.25f, 10.0f, 6.5f}}, 4},
        {"a cover thinner than a pixel covers none", {{5.2f, 5.2f, 0.6f, 10.0f}}, 1},
        {"a cover past the frame's edges", {{-10.0f, -10.0f, 30.0f, 100.0f}}, 1},
        {"the whole frame covered", {{0.0f, 0.0f, 40.0f, 30.0f}}, 0},
    };
    UncoveredPieces pieces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<glm::ivec4>& drawn = pieces.Of(frame, c.covers);
        EXPECT_LE(drawn.size(), c.mostPieces) << "bands that touch share their pieces";
        std::vector<int> times(static_cast<std::size_t>(frame.x * frame.y), 0);
        for (const glm::ivec4& piece : drawn) {
            // A piece is two corners, x,y included and z,w excluded. The bounds are asserted
            // before the tally because `times` is indexed unchecked.
            ASSERT_TRUE(piece.x >= 0 && piece.y >= 0 && piece.z <= frame.x && piece.w <= frame.y);
            ASSERT_TRUE(piece.z > piece.x && piece.w > piece.y) << "no empty piece";
            for (int y = piece.y; y < piece.w; ++y) {
                for (int x = piece.x; x < piece.z; ++x) {
                    ++times[static_cast<std::size_t>(y * frame.x + x)];
                }
            }
        }
        for (int y = 0; y < frame.y; ++y) {
            for (int x = 0; x < frame.x; ++x) {
                bool covered = false;
                for (const PixelRect& cover : c.covers) {
                    // Pixel x spans x to x + 1: a cover from 3.5 to 13.5 wholly contains columns 4
                    // to 12, and leaves columns 3 and 13 to draw.
                    covered = covered || (x >= cover.x && x + 1 <= cover.x + cover.width && y >= cover.y &&
                                          y + 1 <= cover.y + cover.height);
                }
                ASSERT_EQ(times[static_cast<std::size_t>(y * frame.x + x)], covered ? 0 : 1)
                    << "pixel " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace Engine::Sdl

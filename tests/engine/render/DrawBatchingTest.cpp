// The batchers and the resource cache against the null device: what reaches the device each
// frame (how many draws, of what), with no window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/DeviceResourceCache.h"
#include "engine/render/JointedBatcher.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/StaticBatcher.h"

namespace Engine {
namespace {

using Kind = NullRenderDevice::DrawKind;

// Reads the latest frame only, and the tests call it after EndFrame, so the draws stay readable
// until another frame begins.
int Count(const NullRenderDevice& device, Kind kind) {
    int count = 0;
    for (const NullRenderDevice::Draw& draw : device.CurrentFrame().draws) {
        count += draw.kind == kind ? 1 : 0;
    }
    return count;
}

// A few parts in a scene, offered to a batcher as the scene renderer offers them.
class DrawBatchingTest : public ::testing::Test {
protected:
    // The scene owns the part; the list keeps a bare pointer for offering it each frame, so parts
    // must not be destroyed during a test.
    MeshRenderer& AddPart(glm::vec3 at, std::shared_ptr<Mesh> mesh) {
        GameObject& object = app.GetScene().CreateGameObject("Part");
        object.GetTransform().SetPosition(at);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        parts.push_back(&renderer);
        return renderer;
    }
    glm::mat4 Model(const MeshRenderer& part) const { return part.GetTransform().LocalToWorldMatrix(); }

    // One frame: every part offered, what the batcher does not take drawn on its own.
    void StaticFrame(StaticBatcher& batcher, const SurfaceLook& look = {}) {
        // The order matters: each part is offered between BeginFrame and the batcher's Draw,
        // because the merged draw can only be decided once all of them have been seen. A refused
        // part is drawn immediately, so nothing is lost or drawn twice.
        device.BeginFrame(64, 64, glm::vec4(0.0f));
        for (MeshRenderer* part : parts) {
            const MeshHandle mesh = cache.MeshFor(part->mesh);
            if (!batcher.Offer(*part, part->mesh, mesh, Model(*part), look)) {
                device.DrawMesh(mesh, Model(*part), look);
            }
        }
        batcher.Draw(glm::mat4(1.0f));
        device.EndFrame();
    }

    Application app;
    // Declared before the cache, which is built on it, so the cache is also destroyed first.
    NullRenderDevice device;
    DeviceResourceCache cache{device};
    std::vector<MeshRenderer*> parts;
};

TEST_F(DrawBatchingTest, StillPartsOfOneLookBecomeOneDrawAndAMovedOneLeavesIt) {
    const auto box = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        AddPart({static_cast<float>(i) * 2.0f, 0.0f, 5.0f}, box);
    }
    StaticBatcher batcher(device);
    // A part must hold still for three frames before it is merged: frames 0 to 2 draw four meshes,
    // and the fourth frame replaces them with one.
    batcher.settleFrames = 3;
    for (int frame = 0; frame < 3; ++frame) {
        StaticFrame(batcher);
        EXPECT_EQ(Count(device, Kind::Mesh), 4) << "frame " << frame << ": still settling, each drawn alone";
    }
    StaticFrame(batcher);
    EXPECT_EQ(Count(device, Kind::Mesh), 0);
    EXPECT_EQ(Count(device, Kind::StillMesh), 1);
    EXPECT_EQ(batcher.MergedParts(), 4);
    // The count is compared with itself rather than a fixed number, so the test does not depend on
    // how many builds the merging took.
    const int rebuilds = batcher.Rebuilds();
    StaticFrame(batcher);
    EXPECT_EQ(batcher.Rebuilds(), rebuilds) << "a still scene builds nothing more";

    // Part 1 stood at (2, 0, 5) and rises by one unit. It must leave the merged mesh in this very
    // frame, or it would still be shown at its old place.
    parts[1]->GetTransform().SetPosition({2.0f, 1.0f, 5.0f});
    StaticFrame(batcher);
    EXPECT_EQ(Count(device, Kind::Mesh), 1) << "the moved part is drawn on its own at once";
    EXPECT_EQ(Count(device, Kind::StillMesh), 1);
    // The three that stayed still remain merged without settling again, so the frame costs two
    // draws rather than four.
    EXPECT_EQ(batcher.MergedParts(), 3);

    // Switching the batcher off takes effect on the next frame, even for parts already merged: all
    // four go back to single draws.
    batcher.enabled = false;
    StaticFrame(batcher);
    EXPECT_EQ(Count(device, Kind::Mesh), 4);
    EXPECT_EQ(Count(device, Kind::StillMesh), 0);
}

TEST_F(DrawBatchingTest, ABlendedPartIsNeverMerged) {
    AddPart({0.0f, 0.0f, 5.0f}, MeshBuilder::Box({1.0f, 1.0f, 1.0f}));
    StaticBatcher batcher(device);
    // With one settling frame, three frames are more than an opaque part needs to be merged, so
    // only the half-transparent colour can explain the single draw that remains.
    batcher.settleFrames = 1;
    SurfaceLook glass;
    glass.color.a = 0.5f;
    for (int frame = 0; frame < 3; ++frame) {
        StaticFrame(batcher, glass);
    }
    EXPECT_EQ(Count(device, Kind::Mesh), 1);
    EXPECT_EQ(Count(device, Kind::StillMesh), 0);
}

TEST_F(DrawBatchingTest, AJointedModelIsOneDrawUntilItOutgrowsTheDevicesParts) {
    const auto ball = MeshBuilder::Sphere(0.2f, 8, 6);
    for (int i = 0; i < 5; ++i) {
        AddPart({static_cast<float>(i) * 0.3f, 0.0f, 5.0f}, ball);
    }
    // There is no fallback draw here as there is in StaticFrame: the jointed batcher is expected
    // to accept every part, so a refusal fails the test.
    const auto frame = [&](JointedBatcher& batcher) {
        device.BeginFrame(64, 64, glm::vec4(0.0f));
        for (MeshRenderer* part : parts) {
            EXPECT_TRUE(batcher.Offer(*part, part->mesh, cache.MeshFor(part->mesh), Model(*part), SurfaceLook{}));
        }
        batcher.Draw();
        device.EndFrame();
    };
    {
        JointedBatcher batcher(device);
        frame(batcher);
        // Asserted rather than expected, because the next line indexes the first draw.
        ASSERT_EQ(Count(device, Kind::JointedMesh), 1);
        EXPECT_EQ(device.CurrentFrame().draws[0].parts, 5);
        frame(batcher);
        EXPECT_EQ(batcher.Rebuilds(), 1) << "moving nothing, the merged mesh stays";
    }
    // Lowered before the second batcher is made, so that one works under the smaller limit from
    // its first frame.
    device.jointedParts = 2;
    JointedBatcher batcher(device);
    frame(batcher);
    EXPECT_EQ(Count(device, Kind::JointedMesh), 3);  // 2 + 2 + 1
    // Counts the parts across all the groups, so splitting the model into three draws leaves none
    // of the five behind.
    EXPECT_EQ(batcher.MergedParts(), 5);
}

TEST_F(DrawBatchingTest, AMeshAssignedOverIsUploadedAnewThoughItsRevisionReadsTheSame) {
    // A copy of its own, because the test assigns over the mesh in place: the address stays the
    // same while the contents change.
    auto small = std::make_shared<Mesh>(*MeshBuilder::Box({1.0f, 1.0f, 1.0f}));
    const auto ball = MeshBuilder::Sphere(0.5f, 8, 6);
    ASSERT_EQ(small->Revision(), ball->Revision());  // what fooled a cache keyed by address and revision
    const MeshHandle before = cache.MeshFor(small);
    *small = *ball;
    const MeshHandle after = cache.MeshFor(small);
    EXPECT_NE(after, before);
    // Stops the test before the pointer is used. The triangle count then proves that the new
    // handle carries the ball's geometry and not the box's.
    ASSERT_NE(device.FindMesh(after), nullptr);
    EXPECT_EQ(device.FindMesh(after)->triangles, static_cast<int>(ball->TriangleCount()));
    EXPECT_EQ(device.FindMesh(before), nullptr) << "the old upload is let go";
}

TEST_F(DrawBatchingTest, MeshesNobodyHoldsAreLetGoOfOnTheDevice) {
    auto kept = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
    auto dropped = MeshBuilder::Sphere(0.5f, 8, 6);
    cache.MeshFor(kept);
    cache.MeshFor(dropped);
    ASSERT_EQ(device.MeshCount(), 2u);
    // This drops the last owner outside the cache. The mesh can only count as unused if the cache
    // does not itself keep it alive.
    dropped.reset();
    cache.ReleaseUnused();
    // The box survives because this test still holds it. The device and the cache must agree, or
    // the cache would keep a handle to an upload that is gone.
    EXPECT_EQ(device.MeshCount(), 1u);
    EXPECT_EQ(cache.MeshCount(), 1u);
}

}  // namespace
}  // namespace Engine

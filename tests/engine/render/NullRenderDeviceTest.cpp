// The null device takes what the real one takes and refuses what it refuses, and its handles name
// one resource for good: the batchers' and the scene renderer's headless tests stand on it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/NullRenderDevice.h"

namespace Engine {
namespace {

// Uploads a single triangle to the null device, whole or with something broken, and reads back
// what the device made of it. Refused uploads are judged by their exact error text. Draws are
// issued between BeginFrame and EndFrame. After that, CurrentFrame holds the draws that were kept,
// and LastFrame holds the counts of what was drawn, culled or hidden.
struct Triangle {
    std::array<glm::vec3, 3> positions{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    std::array<glm::vec3, 3> normals{{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}};
    std::array<std::uint16_t, 3> indices{{0, 1, 2}};
    // The last field is the 16-bit index list and the one before it the 32-bit list. One of the
    // two must stay empty for the mesh to be accepted.
    MeshData Data() const { return MeshData{positions, normals, {}, {}, {}, {}, indices}; }
};

TEST(NullRenderDevice, RefusesBrokenMeshesWithTheirReason) {
    const Triangle t;
    const std::array<glm::vec3, 2> twoNormals{};
    const std::array<std::uint16_t, 2> twoIndices{{0, 1}};
    // Three vertices are numbered 0 to 2, so 3 is the first index out of range.
    const std::array<std::uint16_t, 3> pastTheEnd{{0, 1, 3}};
    const std::array<std::uint32_t, 3> wide{{0, 1, 2}};
    struct Case {
        const char* name;
        MeshData mesh;
        const char* reason;
    };
    // The empty mesh lacks indices as well as vertices, yet the reason expected is the vertices,
    // so that check must come first. The other rows break one thing each.
    const std::vector<Case> cases = {
        {"no vertices", MeshData{}, "maillage sans sommets"},
        {"normals short", MeshData{t.positions, twoNormals, {}, {}, {}, {}, t.indices},
         "maillage : 2 normales pour 3 sommets"},
        {"both index lists", MeshData{t.positions, t.normals, {}, {}, {}, wide, t.indices},
         "maillage : une seule liste d'indices attendue (16 ou 32 bits)"},
        {"no index list", MeshData{t.positions, t.normals, {}, {}, {}, {}, {}},
         "maillage : une seule liste d'indices attendue (16 ou 32 bits)"},
        {"not triangles", MeshData{t.positions, t.normals, {}, {}, {}, {}, twoIndices},
         "maillage : 2 indices, pas un multiple de trois"},
        {"index past the end", MeshData{t.positions, t.normals, {}, {}, {}, {}, pastTheEnd},
         "maillage : un indice dépasse le dernier des 3 sommets"},
    };
    NullRenderDevice device;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(device.UploadMesh(c.mesh, &error)) << c.name;
        // The whole text is compared, so the counts inside the message are checked as well.
        EXPECT_EQ(error, c.reason) << c.name;
    }
    // A refused mesh leaves nothing behind in the device, even after six attempts.
    EXPECT_EQ(device.MeshCount(), 0u);
    EXPECT_TRUE(device.UploadMesh(t.Data()));
    // The three corner normals all equal the triangle's own direction, (0, 0, 1), and the device
    // reports such a mesh as faceted.
    EXPECT_TRUE(device.IsFaceted(device.UploadMesh(t.Data())));
}

TEST(NullRenderDevice, AReleasedHandleNamesNothingEvenAfterNewUploads) {
    const Triangle t;
    NullRenderDevice device;
    const MeshHandle first = device.UploadMesh(t.Data());
    // Released before the second upload, so a device that gave a freed name to the next mesh would
    // be caught below.
    device.ReleaseMesh(first);
    const MeshHandle second = device.UploadMesh(t.Data());
    EXPECT_NE(first, second);  // the old name does not come back as the new mesh
    device.BeginFrame(64, 64, glm::vec4(0.0f));
    // Drawing a released handle is ignored without an error: it adds neither a draw nor a triangle
    // to the counts below.
    device.DrawMesh(first, glm::mat4(1.0f), SurfaceLook{});
    device.DrawMesh(second, glm::mat4(1.0f), SurfaceLook{});
    device.EndFrame();
    ASSERT_EQ(device.CurrentFrame().draws.size(), 1u);
    EXPECT_EQ(device.CurrentFrame().draws[0].mesh, second);
    EXPECT_EQ(device.LastFrame().meshDraws, 1);
    EXPECT_EQ(device.LastFrame().triangles, 1);

    const std::array<std::uint8_t, 4> white{{255, 255, 255, 255}};
    const TextureHandle picture = device.UploadTexture(1, 1, white);
    device.ReleaseTexture(picture);
    // A released texture still answers, with a size of zero.
    EXPECT_EQ(device.TextureSize(picture), glm::ivec2(0));
    EXPECT_NE(device.UploadTexture(1, 1, white), picture);
    std::string error;
    // Four bytes a pixel: 2 × 1 needs 8, and white holds one pixel's 4.
    EXPECT_FALSE(device.UploadTexture(2, 1, white, {}, &error));
    EXPECT_EQ(error, "texture de 2 × 1 : 8 octets attendus, 4 reçus");
}

TEST(NullRenderDevice, AJointedDrawOverTheDevicesPartsDrawsNothing) {
    const Triangle t;
    NullRenderDevice device;
    // Lowers the device's limit so that three parts are already too many.
    device.jointedParts = 2;
    const MeshHandle mesh = device.UploadMesh(t.Data());
    // Each part takes three vectors of place and two of finish, so 9 and 6 both describe three
    // parts.
    const std::vector<glm::vec4> places(9);  // three parts
    const std::vector<glm::vec4> finishes(6);
    device.BeginFrame(64, 64, glm::vec4(0.0f));
    // Over the limit, the whole draw is dropped. It is not cut down to the first two parts.
    device.DrawJointedMesh(mesh, places, finishes, SurfaceLook{}, glm::vec3(0.0f), 1.0f);
    // Six places make two parts, but two parts need four finishes and only three are given, so
    // this draw is dropped as well.
    device.DrawJointedMesh(mesh, std::span(places).first(6), std::span(finishes).first(3), SurfaceLook{},
                           glm::vec3(0.0f), 1.0f);
    // Six places and four finishes agree on two parts, which is just within the limit. This is the
    // one draw recorded.
    device.DrawJointedMesh(mesh, std::span(places).first(6), std::span(finishes).first(4), SurfaceLook{},
                           glm::vec3(0.0f), 1.0f);
    device.EndFrame();
    ASSERT_EQ(device.CurrentFrame().draws.size(), 1u);
    EXPECT_EQ(device.CurrentFrame().draws[0].parts, 2);
}

TEST(NullRenderDevice, KeepsOnlyWhatTheCameraShows) {
    const Triangle t;
    NullRenderDevice device;
    const MeshHandle mesh = device.UploadMesh(t.Data());
    // With an identity view the camera looks along -z, so -5 is in front of it and +5 behind.
    const glm::mat4 ahead = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -5.0f});
    const glm::mat4 behind = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f});
    // Covers the whole 64 × 64 frame, so whatever is drawn under it cannot show.
    const std::array<PixelRect, 1> card{{{0.0f, 0.0f, 64.0f, 64.0f}}};
    device.BeginFrame(64, 64, glm::vec4(0.0f));
    device.SetCamera(glm::mat4(1.0f), glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f));
    device.DrawMesh(mesh, ahead, SurfaceLook{});
    device.DrawMesh(mesh, behind, SurfaceLook{});
    // Occluders act on the draws that follow them. The first draw ahead was already kept, while
    // the same draw repeated below is hidden.
    device.SetOccluders(card);
    device.DrawMesh(mesh, ahead, SurfaceLook{});
    device.EndFrame();
    EXPECT_EQ(device.CurrentFrame().draws.size(), 1u);
    // The three draws end in three different ways: one kept, one culled for being behind the
    // camera, and one hidden by the card. A hidden mesh is not counted as culled.
    EXPECT_EQ(device.LastFrame().culledMeshes, 1);
    EXPECT_EQ(device.LastFrame().hiddenMeshes, 1);
}

}  // namespace
}  // namespace Engine

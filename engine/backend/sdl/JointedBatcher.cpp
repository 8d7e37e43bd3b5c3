// Merges a jointed model's parts by look once, and places them part by part every frame.
#include "engine/backend/sdl/JointedBatcher.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/sdl/BackendLog.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Engine::Sdl {

// Collects the parts offered during a frame, then draws them as a few merged meshes, one or more
// per look. Offer records each part in two lists kept in step, and Draw consumes and clears both,
// so all of a frame's offers must come before its Draw. The merged meshes are rebuilt only when
// the offered list differs from the one they were built from; otherwise only a palette of matrices
// and colours is refilled. The renderer must outlive the batcher, which hands its meshes back on
// destruction.
JointedBatcher::~JointedBatcher() {
    for (const Group& group : _groups) {
        _renderer.ReleaseMesh(group.mesh);
    }
}

// False means nothing was recorded and the part is not drawn here. Translucent parts are refused,
// as are parts without a mesh.
bool JointedBatcher::Offer(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& source, MeshHandle mesh,
                           const glm::mat4& model, const SurfaceLook& look) {
    if (!enabled || look.color.a < 1.0f || !source) {
        return false;
    }
    const Look key{look.texture, look.gloss, look.emission, look.glow, look.twoSided, _renderer.IsFaceted(mesh)};
    // The key holds what is baked into a merged mesh or shared by its draw. The matrix and colour
    // are left out, so moving or tinting a part does not cause a rebuild.
    _offered.push_back({&renderer, source.get(), source->Revision(), key});
    Part& part = _parts.emplace_back();
    part.source = source;
    part.model = model;
    part.color = look.color;
    return true;
}

void JointedBatcher::Draw() {
    if (_offered != _built) {
        Rebuild();
    }
    // The parts are new each frame, so their places come from the last rebuild. Index i matches
    // because equal lists have the same parts in the same order.
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        _parts[i].group = _slots[i].first;
        _parts[i].slot = _slots[i].second;
    }
    _mergedParts = 0;
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        const Group& group = _groups[g];
        // A group with no triangles, or whose upload was refused, has no mesh.
        if (!group.mesh) {
            continue;
        }
        // Four vectors per part: three matrix rows, then the colour. Slot 2 therefore starts at
        // index 8.
        _palette.assign(static_cast<std::size_t>(group.parts) * 4, glm::vec4(0.0f));
        glm::vec3 low(1e30f);
        glm::vec3 high(-1e30f);
        for (const Part& part : _parts) {
            if (part.group != static_cast<int>(g)) {
                continue;
            }
            const auto at = static_cast<std::size_t>(part.slot) * 4;
            for (int row = 0; row < 3; ++row) {
                // GLM stores columns, so each row is gathered across them. The fourth row of an
                // affine matrix is always 0, 0, 0, 1 and is not sent.
                _palette[at + static_cast<std::size_t>(row)] =
                    glm::vec4(part.model[0][row], part.model[1][row], part.model[2][row], part.model[3][row]);
            }
            _palette[at + 3] = part.color;
            const Bounds& bounds = part.source->LocalBounds();
            const glm::vec3 centre = glm::vec3(part.model * glm::vec4(bounds.center, 1.0f));
            // The largest axis scale keeps the sphere around the part under uneven scaling:
            // extents of (1, 1, 1) scaled by (1, 2, 1) give a radius of about 1.73 * 2 = 3.46.
            const float scale = std::max({glm::length(glm::vec3(part.model[0])), glm::length(glm::vec3(part.model[1])),
                                          glm::length(glm::vec3(part.model[2]))});
            const float radius = glm::length(bounds.extents) * scale;
            low = glm::min(low, centre - radius);
            high = glm::max(high, centre + radius);
            ++_mergedParts;
        }
        // The colour is not set here, since each part brings its own in the palette.
        SurfaceLook look;
        look.texture = group.look.texture;
        look.gloss = group.look.gloss;
        look.emission = group.look.emission;
        look.glow = group.look.glow;
        look.twoSided = group.look.twoSided;
        // The sphere passed on encloses the box around all part spheres: its centre is the box's
        // middle, its radius half the diagonal.
        _renderer.DrawJointedMesh(group.mesh, _palette, look, (low + high) * 0.5f, glm::length(high - low) * 0.5f);
    }
    _offered.clear();
    _parts.clear();
}

void JointedBatcher::Rebuild() {
    for (const Group& group : _groups) {
        _renderer.ReleaseMesh(group.mesh);
    }
    _groups.clear();
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        const Look& look = _offered[i].look;
        // A full group is passed over, so one look can span several. If the limit were 2, three
        // parts alike would get group and slot (0, 0), (0, 1) and (1, 0).
        auto found = std::find_if(_groups.begin(), _groups.end(), [&](const Group& group) {
            return group.look == look && group.parts < static_cast<int>(GlRenderer::JointedParts);
        });
        if (found == _groups.end()) {
            _groups.push_back({look, {}, 0});
            found = _groups.end() - 1;
        }
        _parts[i].group = static_cast<int>(found - _groups.begin());
        _parts[i].slot = found->parts++;
    }
    _slots.clear();
    for (const Part& part : _parts) {
        _slots.emplace_back(part.group, part.slot);
    }
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<float> slots;
    std::vector<std::uint32_t> indices;
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        positions.clear();
        normals.clear();
        uvs.clear();
        slots.clear();
        indices.clear();
        // If one part has UVs, the whole group needs them, as the arrays are shared by vertex
        // index.
        const bool anyUvs = std::any_of(_parts.begin(), _parts.end(), [g](const Part& part) {
            return part.group == static_cast<int>(g) && !part.source->Uvs().empty();
        });
        for (const Part& part : _parts) {
            if (part.group != static_cast<int>(g)) {
                continue;
            }
            const Mesh& mesh = *part.source;
            const auto first = static_cast<std::uint32_t>(positions.size());
            positions.insert(positions.end(), mesh.Positions().begin(), mesh.Positions().end());
            normals.insert(normals.end(), mesh.Normals().begin(), mesh.Normals().end());
            if (anyUvs) {
                if (mesh.Uvs().empty()) {
                    // Pads with zeros up to the vertex count: after 24 vertices with UVs, a part
                    // of 8 without takes the array to 32.
                    uvs.resize(positions.size(), glm::vec2(0.0f));
                } else {
                    uvs.insert(uvs.end(), mesh.Uvs().begin(), mesh.Uvs().end());
                }
            }
            // Marks just the vertices added for this part with its slot, which ties them to its
            // palette entry.
            slots.resize(positions.size(), static_cast<float>(part.slot));
            // The engine's triangles face out clockwise on screen; the renderer's counter-clockwise.
            const std::vector<std::uint32_t>& triangles = mesh.Indices();
            for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
                // Indices are shifted past the earlier parts' vertices and the last two swapped:
                // with first = 24, triangle 0, 1, 2 becomes 24, 26, 25.
                indices.insert(indices.end(), {first + triangles[i], first + triangles[i + 2], first + triangles[i + 1]});
            }
        }
        MeshData data;
        data.positions = positions;
        data.normals = normals;
        data.uvs = uvs;
        data.parts = slots;
        data.indices32 = indices;
        std::string error;
        _groups[g].mesh = indices.empty() ? MeshHandle{} : _renderer.UploadMesh(data, &error);
        if (!_groups[g].mesh && !indices.empty()) {
            // Its parts are drawn one by one from the next frame on.
            BackendLog(BackendLogLevel::Warning, "[SceneRenderer] Modèle articulé refusé : " + error);
            enabled = false;
        }
    }
    _built = _offered;
    ++_rebuilds;
}

}  // namespace Engine::Sdl

// Merges a jointed model's parts by look once, and places them part by part every frame.
#include "engine/render/JointedBatcher.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/BackendLog.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

using Engine::BackendLog;
using Engine::BackendLogLevel;

// Draws many moving parts as a few merged meshes. Offer queues a frame's parts in two lists that
// run in step, one with the part and one with the shape its merge depends on. Draw compares the
// shapes with those last built and calls Rebuild only when they differ, then fills a palette per
// group, submits it and empties both lists, so parts must be offered afresh before each Draw. The
// groups own their mesh handles, which are released here and at the start of a rebuild.
JointedBatcher::~JointedBatcher() {
    for (const Group& group : _groups) {
        _renderer.ReleaseMesh(group.mesh);
    }
}

bool JointedBatcher::Offer(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& source, MeshHandle,
                           const glm::mat4& model, const SurfaceLook& look) {
    if (!enabled || look.color.a < 1.0f || !source) {
        return false;
    }
    // Draw compares these entries one by one, so the same parts offered in another order are a
    // change too.
    _offered.push_back({&renderer, source->Id(), source->Revision(), look.texture, look.twoSided});
    Part& part = _parts.emplace_back();
    part.source = source;
    part.model = model;
    part.look = look;
    return true;
}

void JointedBatcher::Draw() {
    if (_offered != _built) {
        Rebuild();
    }
    // Parts are made anew each frame, without a place. The shape lists are equal by now, so entry
    // i of _slots belongs to part i.
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        _parts[i].group = _slots[i].first;
        _parts[i].slot = _slots[i].second;
    }
    _mergedParts = 0;
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        Group& group = _groups[g];
        if (!group.mesh) {
            continue;
        }
        const auto parts = static_cast<std::size_t>(group.parts);
        _places.assign(parts * 3, glm::vec4(0.0f));
        _finishes.assign(parts * 2, glm::vec4(0.0f));
        // The group's look outlives the frame: without this reset, a part that was once glossy
        // would keep the whole group glossy.
        group.look.gloss = 0.0f;
        // An inside-out box, so that the first part's bounds replace both corners.
        glm::vec3 low(1e30f);
        glm::vec3 high(-1e30f);
        for (const Part& part : _parts) {
            if (part.group != static_cast<int>(g)) {
                continue;
            }
            const auto slot = static_cast<std::size_t>(part.slot);
            for (std::size_t row = 0; row < 3; ++row) {
                const auto r = static_cast<glm::length_t>(row);
                // glm stores columns, so a row is gathered across all four, with the translation
                // in w. The part in slot 2 fills entries 6, 7 and 8.
                _places[slot * 3 + row] =
                    glm::vec4(part.model[0][r], part.model[1][r], part.model[2][r], part.model[3][r]);
            }
            const SurfaceLook& look = part.look;
            const float gloss = std::clamp(look.gloss, 0.0f, 1.0f);
            _finishes[slot * 2] = glm::vec4(glm::vec3(look.color), std::clamp(look.emission, 0.0f, 1.0f));
            _finishes[slot * 2 + 1] = glm::vec4(glm::max(look.glow, glm::vec3(0.0f)), gloss);
            group.look.gloss = std::max(group.look.gloss, gloss);
            const Bounds& bounds = part.source->LocalBounds();
            const glm::vec3 centre = glm::vec3(part.model * glm::vec4(bounds.center, 1.0f));
            // The longest axis is the largest scale, so without shear the sphere still encloses an
            // unevenly scaled part: scales 1, 2, 1 and extents of length 3 give radius 6.
            const float scale = std::max({glm::length(glm::vec3(part.model[0])), glm::length(glm::vec3(part.model[1])),
                                          glm::length(glm::vec3(part.model[2]))});
            const float radius = glm::length(bounds.extents) * scale;
            low = glm::min(low, centre - radius);
            high = glm::max(high, centre + radius);
            ++_mergedParts;
        }
        _renderer.DrawJointedMesh(group.mesh, _places, _finishes, group.look, (low + high) * 0.5f,
                                  glm::length(high - low) * 0.5f);
    }
    _offered.clear();
    _parts.clear();
}

void JointedBatcher::Rebuild() {
    for (const Group& group : _groups) {
        _renderer.ReleaseMesh(group.mesh);
    }
    _groups.clear();
    const auto most = static_cast<int>(_renderer.JointedParts());
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        const Shape& shape = _offered[i];
        auto found = std::find_if(_groups.begin(), _groups.end(), [&](const Group& group) {
            return group.look.texture == shape.texture && group.look.twoSided == shape.twoSided && group.parts < most;
        });
        if (found == _groups.end()) {
            Group& group = _groups.emplace_back();
            group.look.texture = shape.texture;
            group.look.twoSided = shape.twoSided;
            // Adding a group may move the others in memory, so the iterator is taken again.
            found = _groups.end() - 1;
        }
        _parts[i].group = static_cast<int>(found - _groups.begin());
        // The slot is the count before this part. If a draw held 64 parts, 70 alike would fill
        // slots 0 to 63 of one group and 0 to 5 of the next.
        _parts[i].slot = found->parts++;
    }
    // Kept apart from _parts, which Draw empties, for later frames that skip the rebuild.
    _slots.clear();
    for (const Part& part : _parts) {
        _slots.emplace_back(part.group, part.slot);
    }
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        const bool anyUvs = std::any_of(_parts.begin(), _parts.end(), [g](const Part& part) {
            return part.group == static_cast<int>(g) && !part.source->Uvs().empty();
        });
        _geometry.Clear(anyUvs);
        for (const Part& part : _parts) {
            if (part.group != static_cast<int>(g)) {
                continue;
            }
            const Mesh& mesh = *part.source;
            // Must run before the positions are added: their count is the mesh's first vertex
            // index.
            _geometry.AppendTriangles(mesh);
            _geometry.positions.insert(_geometry.positions.end(), mesh.Positions().begin(), mesh.Positions().end());
            _geometry.normals.insert(_geometry.normals.end(), mesh.Normals().begin(), mesh.Normals().end());
            // Only the newly added vertices take this slot; those of earlier parts keep theirs.
            _geometry.parts.resize(_geometry.positions.size(), static_cast<float>(part.slot));
        }
        std::string error;
        _groups[g].mesh = _geometry.indices.empty() ? MeshHandle{} : _renderer.UploadMesh(_geometry.Data(), &error);
        if (!_groups[g].mesh && !_geometry.indices.empty()) {
            // Its parts are drawn one by one from the next frame on.
            BackendLog(BackendLogLevel::Warning, "[SceneRenderer] Modèle articulé refusé : " + error);
            enabled = false;
        }
    }
    // A later Draw with nothing offered differs from this list, so its rebuild releases the meshes
    // and leaves no groups.
    _built = _offered;
    ++_rebuilds;
}

}  // namespace Engine

// Merges the parts that stand still into one mesh per look, and takes them out again when they move.
#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/BackendLog.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

using Engine::BackendLog;
using Engine::BackendLogLevel;

namespace {

// Each frame, Offer is called for every candidate part and then Draw once. Offer compares the part
// with its record from earlier frames and returns true when a batch will draw it, false when the
// caller must. Joining or leaving only marks a batch stale; Draw drops the parts not offered this
// frame, rebuilds stale batches, draws them and moves the frame number on.
bool SameLook(const SurfaceLook& a, const SurfaceLook& b) {
    return a.color == b.color && a.texture == b.texture && a.gloss == b.gloss && a.emission == b.emission &&
           a.glow == b.glow && a.twoSided == b.twoSided;
}

}  // namespace

StaticBatcher::~StaticBatcher() {
    for (const Batch& batch : _batches) {
        _renderer.ReleaseMesh(batch.mesh);
    }
}

// Emptied batches stay in the list, so only those with parts are counted.
int StaticBatcher::BatchCount() const {
    return static_cast<int>(
        std::count_if(_batches.begin(), _batches.end(), [](const Batch& b) { return b.parts > 0; }));
}

bool StaticBatcher::Offer(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& source, MeshHandle mesh,
                          const glm::mat4& model, const SurfaceLook& look) {
    if (!enabled) {
        return false;
    }
    Part& part = _parts[&renderer];
    if (part.renderer.Get() != &renderer) {
        part = Part{};
        part.renderer = const_cast<MeshRenderer*>(&renderer);
    }
    part.offeredFrame = _frame;
    // The matrix is compared exactly, so even the slightest movement takes the part out of its
    // batch.
    const bool unchanged =
        part.mesh == mesh && part.source.lock() == source && part.model == model && SameLook(part.look, look);
    if (!unchanged) {
        Leave(part);
        part.source = source;
        part.mesh = mesh;
        part.model = model;
        part.look = look;
        part.stillFrames = 0;
        return false;
    }
    if (part.batch >= 0) {
        return true;
    }
    // With settleFrames at 3, the third unchanged offer joins a batch. Translucent parts stop at
    // the first test and are never merged.
    if (look.color.a < 1.0f || ++part.stillFrames < settleFrames) {
        return false;
    }
    part.batch = BatchFor(MergedLook::Of(look, _renderer.IsFaceted(mesh)));
    // True can be returned before the merged mesh exists, because Draw rebuilds stale batches
    // before drawing them in this same frame.
    _batches[static_cast<std::size_t>(part.batch)].stale = true;
    return true;
}

// The merged mesh still contains the part until Rebuild runs, so this must come before Draw's
// rebuilding loop.
void StaticBatcher::Leave(Part& part) {
    if (part.batch >= 0) {
        _batches[static_cast<std::size_t>(part.batch)].stale = true;
        part.batch = -1;
    }
}

int StaticBatcher::BatchFor(const MergedLook& look) {
    for (std::size_t i = 0; i < _batches.size(); ++i) {
        if (_batches[i].look == look) {
            return static_cast<int>(i);
        }
    }
    // Parts refer to their batch by index, so batches are appended and never erased.
    _batches.push_back({look, {}, false, 0});
    return static_cast<int>(_batches.size() - 1);
}

void StaticBatcher::Draw(const glm::mat4& view) {
    for (auto it = _parts.begin(); it != _parts.end();) {
        Part& part = it->second;
        // Switching the batcher off drops every part here, which empties the batches and releases
        // their meshes in the loop below.
        if (part.offeredFrame != _frame || !enabled) {
            Leave(part);
            it = _parts.erase(it);
        } else {
            ++it;
        }
    }
    _mergedParts = 0;
    for (std::size_t i = 0; i < _batches.size(); ++i) {
        Batch& batch = _batches[i];
        if (batch.stale) {
            Rebuild(static_cast<int>(i), view);
        }
        if (batch.mesh) {
            _renderer.DrawStillMesh(batch.mesh, batch.look.Surface(), batch.sortDistance);
            _mergedParts += batch.parts;
        }
    }
    // Must come last: a part counts as offered only while its stamp equals the current number.
    ++_frame;
}

void StaticBatcher::Rebuild(int index, const glm::mat4& view) {
    Batch& batch = _batches[static_cast<std::size_t>(index)];
    batch.stale = false;
    _renderer.ReleaseMesh(batch.mesh);
    batch.mesh = {};
    _order.clear();
    for (const auto& [key, part] : _parts) {
        if (part.batch == index && !part.source.expired()) {
            _order.push_back(&part);
        }
    }
    batch.parts = static_cast<int>(_order.size());
    if (_order.empty()) {
        return;
    }
    // Nearest first, so that what they hide of each other is never shaded.
    const auto distance = [&view](const Part* part) {
        const std::shared_ptr<Mesh> mesh = part->source.lock();
        const glm::vec3 centre = glm::vec3(part->model * glm::vec4(mesh->LocalBounds().center, 1.0f));
        // The camera looks down negative z in view space, so the negated z is the depth in front
        // of it.
        return -(view * glm::vec4(centre, 1.0f)).z;
    };
    std::sort(_order.begin(), _order.end(), [&](const Part* a, const Part* b) { return distance(a) < distance(b); });
    // The farthest part's depth stands for the whole batch until its next rebuild.
    batch.sortDistance = distance(_order.back());
    const bool anyUvs =
        std::any_of(_order.begin(), _order.end(), [](const Part* part) { return !part->source.lock()->Uvs().empty(); });
    _geometry.Clear(anyUvs);
    for (const Part* part : _order) {
        const std::shared_ptr<Mesh> mesh = part->source.lock();
        _geometry.AppendTriangles(*mesh);
        // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2,
        // 1, 1) turns (1, 1, 0) into (0.5, 1, 0) before normalising.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part->model)));
        for (const glm::vec3& p : mesh->Positions()) {
            _geometry.positions.push_back(glm::vec3(part->model * glm::vec4(p, 1.0f)));
        }
        for (const glm::vec3& n : mesh->Normals()) {
            const glm::vec3 turned = normalMatrix * n;
            const float length = glm::length(turned);
            _geometry.normals.push_back(length > 0.0f ? turned / length : turned);
        }
        // Resize fills only the vertices just added, so each part keeps its own colour within the
        // shared mesh.
        _geometry.colors.resize(_geometry.positions.size(), part->look.color);
    }
    const MeshData data = _geometry.Data();
    std::string error;
    batch.mesh = _renderer.UploadMesh(data, &error);
    ++_rebuilds;
    // Offer has already told the caller that these parts are taken care of, so they must be drawn
    // here this frame.
    if (!batch.mesh) {
        // Drawn one by one instead: nothing of the room goes missing.
        BackendLog(BackendLogLevel::Warning, "[SceneRenderer] Regroupement refusé : " + error);
        for (auto& [key, part] : _parts) {
            if (part.batch == index) {
                part.batch = -1;
                // Counting up from about minus one billion keeps an unchanged part out of the
                // batches; a change of place, mesh or look resets the count to 0.
                part.stillFrames = std::numeric_limits<int>::min() / 2;  // not tried again soon
                _renderer.DrawMesh(part.mesh, part.model, part.look);
            }
        }
        batch.parts = 0;
    }
}

}  // namespace Engine

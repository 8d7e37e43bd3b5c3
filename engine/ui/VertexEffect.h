// A hook on a graphic's triangles: put a VertexEffect on the same object as a graphic and it
// receives the graphic's vertex list at every rebuild, to replace it with its own (an outline
// made of shifted copies, a gradient). Effects run in the order they were added; a disabled
// effect is skipped. Call MarkDirty when the effect's own settings change.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine {

class Graphic;

class VertexEffect : public Component {
public:
    // Replaces `vertices` (three per triangle, in the graphic's rectangle space) with what to draw.
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;

    // The graphic on this object rebuilds before it is drawn next.
    void MarkDirty();
    // The graphic on this object, or null.
    Graphic* TargetGraphic() const;

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
};

}  // namespace Engine

// Vertex effects reach their graphic through the object they share.
#include "engine/ui/VertexEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void VertexEffect::MarkDirty() {
    if (Graphic* graphic = TargetGraphic()) graphic->SetVerticesDirty();
}

Graphic* VertexEffect::TargetGraphic() const { return GetGameObject().GetComponent<Graphic>(); }

}  // namespace Engine

// Shared default resources, made on first use.
#include "engine/render/DefaultResources.h"

namespace Engine::DefaultResources {

// Each resource is a function-local static, built once by the first call even when threads race
// for it. Later calls return a reference to the same shared pointer, which keeps the resource
// alive.
const std::shared_ptr<Texture>& WhiteTexture() {
    static const std::shared_ptr<Texture> texture = [] {
        auto white = std::make_shared<Texture>(4, 4, Color32(255, 255, 255, 255));
        white->SetName("White");
        return white;
    }();
    return texture;
}

const std::shared_ptr<Material>& LitMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>(ShaderKind::Lit, "Default-Material");
    return material;
}

}  // namespace Engine::DefaultResources

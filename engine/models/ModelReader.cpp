// Strict reading of a model template's JSON: every field checked, unknown fields refused, and an
// error names the path of the field and the bad value.
#include "engine/models/ModelReader.h"

#include "engine/render/MeshBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>

namespace Engine {

namespace {

using Json = nlohmann::json;
using MeshRecipe = std::function<std::shared_ptr<Mesh>(float)>;

// Never returns, which lets a function with a return value, such as ReadMesh, end in a call to it.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw ModelReader::FormatError(path + ": " + problem);
}

// The value as JSON text for an error message, held to 40 characters: 37 of its own and three
// dots.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Expects an object; each caller checks that first, since the keys are what is compared here. The
// known list has to grow with any field a reader learns, or files using that field are refused.
void RefuseUnknownKeys(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
    for (const auto& item : object.items()) {
        // A named reference, not a structured binding: clang 14 (and so clang-tidy) cannot capture one.
        const std::string& key = item.key();
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end()) {
            Fail(path + "." + key, "unknown field");
        }
    }
}

// Whole numbers are accepted as well as fractions, and both are narrowed to float. Checks made by
// callers therefore see the narrowed value.
float Number(const Json& value, const std::string& path) {
    if (!value.is_number()) Fail(path, "expected a number, got " + Shown(value));
    return value.get<float>();
}

float Positive(const Json& object, const char* key, const std::string& path) {
    if (!object.contains(key)) Fail(path + "." + key, "missing");
    const float v = Number(object[key], path + "." + key);
    // Tested after narrowing to float, so a number too small for a float, such as 1e-60, has
    // become 0 and is refused too.
    if (!(v > 0.0f)) Fail(path + "." + key, "expected a positive number, got " + Shown(object[key]));
    return v;
}

// An absent field gives the fallback, which is returned without a check.
float NonNegative(const Json& object, const char* key, const std::string& path, float fallback) {
    if (!object.contains(key)) return fallback;
    const float v = Number(object[key], path + "." + key);
    if (v < 0.0f) Fail(path + "." + key, "expected a number >= 0, got " + Shown(object[key]));
    return v;
}

glm::vec3 Vector3(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3) Fail(path, "expected [x, y, z], got " + Shown(value));
    return glm::vec3(Number(value[0], path + "[0]"), Number(value[1], path + "[1]"), Number(value[2], path + "[2]"));
}

glm::vec3 PositiveVector3(const Json& object, const char* key, const std::string& path) {
    if (!object.contains(key)) Fail(path + "." + key, "missing");
    const glm::vec3 v = Vector3(object[key], path + "." + key);
    if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f))
        Fail(path + "." + key, "expected positive sizes, got " + Shown(object[key]));
    return v;
}

// Three channels leave alpha at the 1 set below. An error in a channel's type names the channel by
// index, while one out of range shows the whole colour.
glm::vec4 Color(const Json& value, const std::string& path) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        Fail(path, "expected [r, g, b] or [r, g, b, a], got " + Shown(value));
    }
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const float c = Number(value[i], path + "[" + std::to_string(i) + "]");
        if (c < 0.0f || c > 1.0f) Fail(path, "colour channels are 0..1, got " + Shown(value));
        color[static_cast<int>(i)] = c;
    }
    return color;
}

// Three is the fewest sides that close a shape. A number written with a fraction, even 24.0, is
// not an integer to the JSON library and is refused. The fallback is for an absent field only.
int Segments(const Json& mesh, const char* key, const std::string& path, int fallback) {
    if (!mesh.contains(key)) return fallback;
    const Json& value = mesh[key];
    if (!value.is_number_integer() || value.get<int>() < 3 || value.get<int>() > 128) {
        Fail(path + "." + key, "expected a whole number 3..128, got " + Shown(value));
    }
    return value.get<int>();
}

// How finely a round part is cut to look round at its size on screen: the segments around a circle
// of `radius` (model units) so that no facet strays more than MaxStrayPixels from the true outline,
// at most what the file asks for and at least `least`. Without a size on screen (pixelsPerUnit 0):
// what the file asks for. A pixel: side by side with finer cuts the creature's outline looks the
// same, and each triangle spared is work a CPU rasteriser's driver does on the game's own thread.
constexpr float MaxStrayPixels = 1.0f;

// A facet spanning an angle of 2 * pi / n strays radius * (1 - cos(pi / n)) from the circle;
// solving for n gives the formula below. Radius 0.5 at 200 pixels per unit is 100 pixels: pi /
// acos(0.99) is about 22.2, so 23 segments if the file asks for 32, but 16 if it asks for 16.
int AroundFor(float radius, float pixelsPerUnit, int authored, int least) {
    if (!(pixelsPerUnit > 0.0f)) return authored;
    // The file may ask for fewer than `least`, say 3 against 6. The lower bound must then drop to
    // 3, because std::clamp needs its low end no higher than its high end.
    const int floor = std::min(least, authored);
    const float pixels = radius * pixelsPerUnit;
    // A circle this small could stray no further than allowed however it is cut. Returning here
    // also keeps a zero radius out of the division and keeps the argument of acos from falling
    // below -1.
    if (pixels <= MaxStrayPixels) return floor;
    const float needed = std::ceil(std::numbers::pi_v<float> / std::acos(1.0f - MaxStrayPixels / pixels));
    // For a huge circle 1 - 1 / pixels rounds to 1, acos gives 0 and the quotient is infinite.
    // Capping it at 1024 while still a float keeps the conversion to int defined; the file's own
    // count then limits the result.
    return std::clamp(static_cast<int>(std::min(needed, 1024.0f)), floor, authored);
}

// The other count (rings, cap rings) cut down in the same proportion.
int Alongside(int authored, int around, int authoredAround, int least) {
    // Nothing was cut around the circle, so nothing is cut here. Otherwise 20 rings with 23 of 32
    // segments become 20 * 23 / 32 = 14.4, rounded to 14. The divisor is at least 3, as Segments
    // or its fallbacks guarantee.
    if (around >= authoredAround) return authored;
    const int scaled = static_cast<int>(
        std::lround(static_cast<float>(authored) * static_cast<float>(around) / static_cast<float>(authoredAround)));
    return std::clamp(scaled, std::min(least, authored), authored);
}

// Checks the mesh's fields now and returns how to build it at a size on screen (pixels per model
// unit): the triangles are made the first time the template is used, so the models a game never
// shows cost no memory, and a part seen small is cut more coarsely than one seen large.
MeshRecipe ReadMesh(const Json& mesh, const std::string& path) {
    // Each kind lists its own allowed fields, so a field of another kind, such as "rings" on a
    // capsule, is an error rather than ignored. A new kind needs its branch here and its name in
    // the message at the end.
    if (!mesh.is_object()) Fail(path, "expected an object, got " + Shown(mesh));
    if (!mesh.contains("kind") || !mesh["kind"].is_string()) Fail(path + ".kind", "expected a mesh kind");
    const std::string kind = mesh["kind"].get<std::string>();
    if (kind == "ellipsoid") {
        RefuseUnknownKeys(mesh, path, {"kind", "radii", "segments", "rings"});
        const glm::vec3 radii = PositiveVector3(mesh, "radii", path);
        const int segments = Segments(mesh, "segments", path, 32);
        const int rings = Segments(mesh, "rings", path, 20);
        // The recipe runs long after reading, so it captures the checked numbers by value and
        // holds no reference to the JSON, which may be gone by then.
        return [=](float pixelsPerUnit) {
            // The widest radius shows the facets most, so it sets the count for the whole
            // ellipsoid.
            const int around = AroundFor(std::max({radii.x, radii.y, radii.z}), pixelsPerUnit, segments, 6);
            return MeshBuilder::Ellipsoid(radii, around, Alongside(rings, around, segments, 4));
        };
    }
    if (kind == "sphere") {
        RefuseUnknownKeys(mesh, path, {"kind", "radius", "segments", "rings"});
        const float radius = Positive(mesh, "radius", path);
        const int segments = Segments(mesh, "segments", path, 32);
        const int rings = Segments(mesh, "rings", path, 20);
        return [=](float pixelsPerUnit) {
            const int around = AroundFor(radius, pixelsPerUnit, segments, 6);
            return MeshBuilder::Sphere(radius, around, Alongside(rings, around, segments, 4));
        };
    }
    if (kind == "capsule") {
        RefuseUnknownKeys(mesh, path, {"kind", "radius", "height", "segments"});
        const float radius = Positive(mesh, "radius", path);
        const float height = Positive(mesh, "height", path);
        const int segments = Segments(mesh, "segments", path, 24);
        return [=](float pixelsPerUnit) {
            const int around = AroundFor(radius, pixelsPerUnit, segments, 6);
            // The file has no field for the cap rings: 8 go with the full segment count and fewer
            // with a reduced one, so 12 of 24 segments give 4 rings, and never fewer than 2.
            return MeshBuilder::Capsule(radius, height, around, Alongside(8, around, segments, 2));
        };
    }
    if (kind == "box") {
        RefuseUnknownKeys(mesh, path, {"kind", "size", "roundness"});
        const glm::vec3 size = PositiveVector3(mesh, "size", path);
        // Zero is allowed and is the default, unlike the radii of the round shapes, which must be
        // positive.
        const float roundness = NonNegative(mesh, "roundness", path, 0.0f);
        return [=](float pixelsPerUnit) {
            // Each rounded edge is a quarter of a circle of the roundness.
            const int around = AroundFor(roundness, pixelsPerUnit, 16, 4);
            // A quarter of the circle, rounded up so that at least one segment remains: 4 around
            // gives 1, 5 gives 2 and 16 gives 4.
            return MeshBuilder::Box(size, roundness, (around + 3) / 4);
        };
    }
    if (kind == "cylinder") {
        RefuseUnknownKeys(mesh, path, {"kind", "radius", "height", "segments"});
        const float radius = Positive(mesh, "radius", path);
        const float height = Positive(mesh, "height", path);
        const int segments = Segments(mesh, "segments", path, 24);
        return [=](float pixelsPerUnit) {
            // The floor is 8 here and for the cone and frustum, against 6 for the shapes that are
            // round in every direction.
            return MeshBuilder::Cylinder(radius, height, AroundFor(radius, pixelsPerUnit, segments, 8));
        };
    }
    if (kind == "cone") {
        RefuseUnknownKeys(mesh, path, {"kind", "radius", "height", "segments"});
        const float radius = Positive(mesh, "radius", path);
        const float height = Positive(mesh, "height", path);
        const int segments = Segments(mesh, "segments", path, 24);
        return [=](float pixelsPerUnit) {
            return MeshBuilder::Cone(radius, height, AroundFor(radius, pixelsPerUnit, segments, 8));
        };
    }
    if (kind == "frustum") {
        RefuseUnknownKeys(mesh, path, {"kind", "bottomRadius", "topRadius", "height", "segments"});
        // Both radii have defaults and may be zero, while the height must be given and be
        // positive.
        const float bottom = NonNegative(mesh, "bottomRadius", path, 0.5f);
        const float top = NonNegative(mesh, "topRadius", path, 0.25f);
        const float height = Positive(mesh, "height", path);
        const int segments = Segments(mesh, "segments", path, 24);
        return [=](float pixelsPerUnit) {
            return MeshBuilder::Frustum(bottom, top, height,
                                        AroundFor(std::max(bottom, top), pixelsPerUnit, segments, 8));
        };
    }
    if (kind == "plane") {
        RefuseUnknownKeys(mesh, path, {"kind", "size"});
        if (!mesh.contains("size")) Fail(path + ".size", "missing");
        const Json& size = mesh["size"];
        if (!size.is_array() || size.size() != 2) Fail(path + ".size", "expected [width, depth], got " + Shown(size));
        const glm::vec2 s(Number(size[0], path + ".size[0]"), Number(size[1], path + ".size[1]"));
        if (!(s.x > 0.0f && s.y > 0.0f)) Fail(path + ".size", "expected positive sizes, got " + Shown(size));
        // A flat rectangle has no curve to refine, so its size on screen is ignored.
        return [=](float) { return MeshBuilder::Plane(s); };
    }
    Fail(path + ".kind", "unknown mesh kind " + Shown(mesh["kind"]) +
                             " (ellipsoid, sphere, capsule, box, cylinder, cone, frustum, plane)");
}

// Fields the JSON leaves out are not set at all, so the material keeps what its constructor gave
// it. The name only labels the material; sharing between nodes is decided in ReadMaterials and
// MaterialFor.
std::shared_ptr<Material> ReadMaterial(const Json& materialJson, const std::string& path, const std::string& name) {
    if (!materialJson.is_object()) Fail(path, "expected an object, got " + Shown(materialJson));
    RefuseUnknownKeys(materialJson, path, {"shader", "color", "smoothness", "emission"});
    ShaderKind shader = ShaderKind::Lit;
    if (materialJson.contains("shader")) {
        const Json& value = materialJson["shader"];
        // Comparing JSON with a string is simply false for a number or an object, so a value of
        // the wrong type also ends in the error below.
        if (value == "lit") {
            shader = ShaderKind::Lit;
        } else if (value == "unlit") {
            shader = ShaderKind::Unlit;
        } else {
            Fail(path + ".shader", "expected \"lit\" or \"unlit\", got " + Shown(value));
        }
    }
    auto material = std::make_shared<Material>(shader, name);
    if (materialJson.contains("color")) material->SetColor(Color(materialJson["color"], path + ".color"));
    if (materialJson.contains("smoothness")) {
        const float smoothness = Number(materialJson["smoothness"], path + ".smoothness");
        if (smoothness < 0.0f || smoothness > 1.0f)
            Fail(path + ".smoothness", "expected 0..1, got " + Shown(materialJson["smoothness"]));
        material->SetFloat("_Smoothness", smoothness);
    }
    // Emission passes through the same check as the base colour, so its channels cannot exceed 1
    // either.
    if (materialJson.contains("emission"))
        material->SetColor("_EmissionColor", Color(materialJson["emission"], path + ".emission"));
    return material;
}

}  // namespace

ModelReader::ModelReader(std::string modelName) : _modelName(std::move(modelName)) {}

// Reads through a temporary reader whose lookup tables last for this one call; the materials live
// on through the nodes that hold them. `name` is written before the rest is checked, so after a
// FormatError the outputs may be half filled and should be discarded.
void ModelReader::ReadModel(const Json& document, std::string& name, ModelNode& root) {
    if (!document.is_object()) Fail("(top)", "expected an object");
    RefuseUnknownKeys(document, "(top)", {"name", "materials", "root"});
    if (!document.contains("name") || !document["name"].is_string()) Fail("name", "the model needs a name");
    name = document["name"].get<std::string>();
    ModelReader reader(name);
    // Materials come before the nodes, because MaterialFor looks names up while the tree is being
    // read and reports any it cannot find.
    if (document.contains("materials")) reader.ReadMaterials(document["materials"]);
    if (!document.contains("root")) Fail("root", "missing");
    root = reader.ReadNode(document["root"], "root");
}

void ModelReader::ReadMaterials(const Json& materials) {
    if (!materials.is_object()) Fail("materials", "expected an object of named materials");
    for (const auto& [name, materialJson] : materials.items())
        _named[name] = ReadMaterial(materialJson, "materials." + name, name);
}

// Reads one node and then, by recursion, its children. The path grows with each level, as in
// "root.children[0].children[2]", so an error deep in the tree can be found in the file.
ModelNode ModelReader::ReadNode(const Json& node, const std::string& path) {
    if (!node.is_object()) Fail(path, "expected a node object, got " + Shown(node));
    RefuseUnknownKeys(node, path,
                      {"name", "position", "rotation", "scale", "active", "layer", "mesh", "material", "color",
                       "collider", "children"});
    ModelNode result;
    if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty()) {
        Fail(path + ".name", "every node needs a non-empty name");
    }
    result.name = node["name"].get<std::string>();
    if (node.contains("position")) result.position = Vector3(node["position"], path + ".position");
    if (node.contains("rotation")) result.rotation = Vector3(node["rotation"], path + ".rotation");
    if (node.contains("scale")) {
        const Json& scale = node["scale"];
        // A single number scales all three axes alike: 2 means (2, 2, 2).
        result.scale = scale.is_number() ? glm::vec3(scale.get<float>()) : Vector3(scale, path + ".scale");
        // Only zero is refused. Negative scales pass, which is why BuildMeshes works with absolute
        // values.
        if (result.scale.x == 0.0f || result.scale.y == 0.0f || result.scale.z == 0.0f) {
            Fail(path + ".scale", "a zero scale flattens the node away, got " + Shown(scale));
        }
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean())
            Fail(path + ".active", "expected true or false, got " + Shown(node["active"]));
        result.active = node["active"].get<bool>();
    }
    if (node.contains("layer")) {
        const Json& layer = node["layer"];
        // A file cannot write -1 itself; leaving the field out is how a node asks for its parent's
        // layer.
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
            Fail(path + ".layer", "expected a layer 0..31, got " + Shown(layer));
        }
        result.layer = layer.get<int>();
    }
    // Only the recipe is stored, and `mesh` stays null until BuildMeshes runs. The material is
    // resolved at once, so a bad material name fails at loading.
    if (node.contains("mesh")) {
        result.meshRecipe = ReadMesh(node["mesh"], path + ".mesh");
        result.material = MaterialFor(node, path);
    } else if (node.contains("material") || node.contains("color")) {
        Fail(path + (node.contains("material") ? ".material" : ".color"),
             "a node without a mesh has nothing to colour");
    }
    if (node.contains("collider")) {
        const Json& collider = node["collider"];
        // Relies on the mesh having been read above; moving this block ahead of it would refuse
        // every collider.
        if (!result.meshRecipe)
            Fail(path + ".collider", "a collider is fitted around the node's mesh, and there is none");
        if (collider == "box") {
            result.collider = ModelCollider::Box;
        } else if (collider == "sphere") {
            result.collider = ModelCollider::Sphere;
        } else if (collider == "capsule") {
            result.collider = ModelCollider::Capsule;
        } else {
            Fail(path + ".collider", "expected \"box\", \"sphere\" or \"capsule\", got " + Shown(collider));
        }
    }
    if (node.contains("children")) {
        const Json& children = node["children"];
        if (!children.is_array()) Fail(path + ".children", "expected a list of nodes, got " + Shown(children));
        for (std::size_t i = 0; i < children.size(); ++i) {
            // File order is kept, and it decides which of two nodes with the same name a search
            // finds first.
            result.children.push_back(ReadNode(children[i], path + ".children[" + std::to_string(i) + "]"));
        }
    }
    return result;
}

// Finds the base material first (named, inline or the model's default), then a coloured variant of
// it if the node gives a colour. `key` stands for the base, so that variants of different bases
// never mix.
std::shared_ptr<Material> ModelReader::MaterialFor(const Json& node, const std::string& path) {
    std::shared_ptr<Material> base;
    std::string key;
    if (node.contains("material")) {
        const Json& material = node["material"];
        if (material.is_string()) {
            key = material.get<std::string>();
            const auto found = _named.find(key);
            if (found == _named.end())
                Fail(path + ".material", "no material named " + Shown(material) + " in \"materials\"");
            base = found->second;
        } else {
            // An inline material is this node's own.
            base = ReadMaterial(material, path + ".material", node["name"].get<std::string>());
            // The path is unique to this node, so its coloured variant is shared with no other.
            key = "#" + path;
        }
    } else {
        key = "#default";
        // Made on first need and kept with the variants, so all nodes without a material share it.
        // Its key has no slash, while each variant key has one, so they cannot collide.
        auto& fallback = _variants[key];
        if (!fallback) fallback = std::make_shared<Material>(ShaderKind::Lit, _modelName);
        base = fallback;
    }
    // This is the shared object itself, not a copy: changing it later changes each node that uses
    // it.
    if (!node.contains("color")) return base;
    const glm::vec4 color = Color(node["color"], path + ".color");
    // Nodes asking for the same material in the same colour share one variant.
    std::ostringstream variantKey;
    // Material "fur" with colour [1, 0.5, 0] gives "fur/1,0.5,0,1". The stream writes six
    // significant digits, so colours that differ only beyond those share a variant.
    variantKey << key << '/' << color.r << ',' << color.g << ',' << color.b << ',' << color.a;
    auto& variant = _variants[variantKey.str()];
    if (!variant) {
        // The colour is set on a copy, which keeps the base's shader and other settings and leaves
        // the base as it was for its other users.
        variant = std::make_shared<Material>(*base);
        variant->SetColor(color);
    }
    return variant;
}

}  // namespace Engine

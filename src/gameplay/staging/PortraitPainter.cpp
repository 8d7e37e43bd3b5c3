// A small depth-buffered rasteriser: the model's triangles in view space, smooth normals, a warm
// key light from the upper left, three-colour ambient, a soft highlight on glossy parts, glow on
// emissive ones, then the samples averaged down to the picture.
#include "gameplay/staging/PortraitPainter.h"

#include "engine/math/Math.h"
#include "engine/render/Color32.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Tovrelune::Gameplay {

namespace {

// What Shade needs from a material, copied once per mesh so that the pixel loop does no lookups by
// name.
struct Surface {
    glm::vec3 color{1.0f};
    float alpha = 1.0f;
    glm::vec3 emission{0.0f};
    float smoothness = 0.2f;
    bool lit = true;
};

struct Vertex {
    glm::vec3 position;  // view space: x right, y up, z towards the viewer
    glm::vec3 normal;
};

struct Triangle {
    Vertex a, b, c;
    // Index into the Collector's surfaces, which must therefore keep their order.
    int surface = 0;
};

// The light of the portraits: a warm window light from the upper left and a cool room ambient.
const glm::vec3 KeyDirection = glm::normalize(glm::vec3(-0.5f, 0.7f, 0.65f));  // towards the light
const glm::vec3 KeyColor{1.0f, 0.96f, 0.9f};
// Shade blends these three by how far the normal points up or down; a sideways normal gets the
// equator colour alone.
const glm::vec3 AmbientSky{0.56f, 0.56f, 0.62f};
const glm::vec3 AmbientEquator{0.46f, 0.43f, 0.42f};
const glm::vec3 AmbientGround{0.34f, 0.3f, 0.3f};

// The tint multiplies the material's colour and alpha; without a material it stands as the colour
// itself, on a lit surface with the default smoothness.
Surface SurfaceOf(const Engine::Material* material, glm::vec4 tint) {
    Surface surface;
    if (material == nullptr) {
        surface.color = glm::vec3(tint);
        surface.alpha = tint.a;
        return surface;
    }
    const glm::vec4 color = material->Color() * tint;
    surface.color = glm::vec3(color);
    surface.alpha = color.a;
    surface.lit = material->Shader() != Engine::ShaderKind::Unlit;
    surface.smoothness = material->GetFloat("_Smoothness", 0.2f);
    surface.emission = glm::vec3(material->GetColor("_EmissionColor", glm::vec4(0.0f)));
    return surface;
}

class Collector {
public:
    Collector(const PortraitOptions& options, glm::mat4 view) : _options(options), _view(view) {}

    // Walks the tree depth first, handing each node's world matrix to its children. An inactive
    // node hides its whole subtree.
    void Add(const Engine::ModelNode& node, const glm::mat4& parent) {
        if (!node.active) return;
        // Read from right to left: scale, then rotate, then move, all within the parent's space.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.position) *
                                glm::mat4_cast(Engine::Math::Euler(node.rotation)) *
                                glm::scale(glm::mat4(1.0f), node.scale);
        const glm::mat4 world = parent * local;
        if (node.mesh)
            AddMesh(*node.mesh, _options.materialOverride ? _options.materialOverride.get() : node.material.get(),
                    world);
        for (const Engine::ModelNode& child : node.children) Add(child, world);
    }

    std::vector<Triangle>& Triangles() { return _triangles; }
    const std::vector<Surface>& Surfaces() const { return _surfaces; }

private:
    void AddMesh(const Engine::Mesh& mesh, const Engine::Material* material, const glm::mat4& world) {
        const glm::mat4 toView = _view * world;
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toView)));
        // A negative determinant means an odd number of flipped axes, which reverses the winding
        // of each triangle.
        const bool mirrored = glm::determinant(glm::mat3(toView)) < 0.0f;
        const int surface = static_cast<int>(_surfaces.size());
        _surfaces.push_back(SurfaceOf(material, _options.tint));

        const auto& positions = mesh.Positions();
        const auto& normals = mesh.Normals();
        std::vector<Vertex> vertices(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            vertices[i].position = glm::vec3(toView * glm::vec4(positions[i], 1.0f));
            // A vertex without a normal, or with one of no length, is given one facing the viewer,
            // so that Shade gets a usable direction.
            const glm::vec3 n = i < normals.size() ? normalMatrix * normals[i] : glm::vec3(0.0f, 0.0f, 1.0f);
            const float length = glm::length(n);
            vertices[i].normal = length > 1e-8f ? n / length : glm::vec3(0.0f, 0.0f, 1.0f);
        }
        const auto& indices = mesh.Indices();
        // Stops before an incomplete last triple.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            Triangle triangle{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], surface};
            // Faces turned away from the viewer are hidden anyway: skip them early.
            glm::vec3 facing =
                glm::cross(triangle.b.position - triangle.a.position, triangle.c.position - triangle.a.position);
            if (mirrored) facing = -facing;
            // The viewer is on +z, so a positive z means counter-clockwise as seen: (0,0), (1,0),
            // (0,1) gives +1. Triangles dropped here do not count when Paint fits the outline
            // either.
            if (facing.z <= 0.0f) continue;
            _triangles.push_back(triangle);
        }
    }

    // Held by reference, so the options must outlive the collector.
    const PortraitOptions& _options;
    glm::mat4 _view;
    std::vector<Triangle> _triangles;
    std::vector<Surface> _surfaces;
};

// Expects a unit normal in view space, so the light stays at the picture's upper left however the
// model is turned. The wrapped diffuse is 1 facing the light, about 0.26 at a right angle to it
// and 0 once the dot product falls to -0.35.
glm::vec3 Shade(const Surface& surface, glm::vec3 normal) {
    if (!surface.lit) return surface.color + surface.emission;
    const float up = normal.y;
    const glm::vec3 ambient =
        up >= 0.0f ? glm::mix(AmbientEquator, AmbientSky, up) : glm::mix(AmbientEquator, AmbientGround, -up);
    // Wrapped diffuse: the shadow side stays soft, as on a toy under a window.
    const float diffuse = std::max((glm::dot(normal, KeyDirection) + 0.35f) / 1.35f, 0.0f);
    // Halfway between the light and the viewer: the normal at which the highlight peaks.
    const glm::vec3 half = glm::normalize(KeyDirection + glm::vec3(0.0f, 0.0f, 1.0f));
    const float gloss = std::clamp(surface.smoothness, 0.0f, 1.0f);
    // Gloss both tightens and strengthens the highlight: 0.2 gives exponent 24 and strength 0.14,
    // while 0 gives none at all.
    const float highlight = std::pow(std::max(glm::dot(normal, half), 0.0f), 6.0f + gloss * 90.0f) * gloss * 0.7f;
    // A faint rim lifts the outline off dark panels.
    const float rim = std::pow(1.0f - std::clamp(normal.z, 0.0f, 1.0f), 3.0f) * 0.12f;
    // Highlight and rim are added as white, not multiplied by the surface's colour, so they show
    // on dark parts too.
    return surface.color * (ambient + KeyColor * diffuse * 0.72f) + glm::vec3(highlight + rim) + surface.emission;
}

}  // namespace

// Collects the visible triangles, fits them to an enlarged canvas, draws them with a depth buffer
// and averages the canvas down to the texture.
std::shared_ptr<Engine::Texture> PortraitPainter::Paint(const Engine::ModelTemplate& model,
                                                        const PortraitOptions& options) {
    const int size = std::clamp(options.size, 16, 512);
    const int samples = std::clamp(options.supersample, 1, 4);
    // The limits above keep the canvas at 2048 samples a side at most, which bounds the two
    // buffers below.
    const int canvas = size * samples;
    auto texture = std::make_shared<Engine::Texture>(size, size, Engine::Color32(0, 0, 0, 0));
    texture->SetName(model.Name());

    // The yaw is applied first, so the pitch tilts the turned model about the picture's own
    // horizontal axis.
    const glm::mat4 view = glm::mat4_cast(Engine::Math::Euler(options.pitchDegrees, 0.0f, 0.0f)) *
                           glm::mat4_cast(Engine::Math::Euler(0.0f, options.yawDegrees, 0.0f));
    Collector collector(options, view);
    collector.Add(model.Root(), glm::mat4(1.0f));
    std::vector<Triangle>& triangles = collector.Triangles();
    // Nothing faces the viewer: the texture stays transparent, and the bounds below are never
    // computed from no points.
    if (triangles.empty()) return texture;

    // Fit the model's outline into the picture, centred, keeping its proportions.
    glm::vec2 low(std::numeric_limits<float>::max());
    // lowest() rather than min(), which for a float is the smallest positive value and would be
    // wrong for negative coordinates.
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Triangle& t : triangles) {
        for (const Vertex* v : {&t.a, &t.b, &t.c}) {
            low = glm::min(low, glm::vec2(v->position));
            high = glm::max(high, glm::vec2(v->position));
        }
    }
    // Keeps the division below from meeting a zero extent.
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-4f));
    const float usable = static_cast<float>(canvas) * (1.0f - 2.0f * std::clamp(options.margin, 0.0f, 0.4f));
    // The longer side decides. On a canvas of 512 with margin 0.1, usable is 409.6, so an outline
    // 2 wide and 1 high gets 204.8 pixels per unit.
    const float pixelsPerUnit = usable / std::max(extent.x, extent.y);
    const glm::vec2 centre = (low + high) * 0.5f;
    const float half = static_cast<float>(canvas) * 0.5f;
    auto toCanvas = [&](glm::vec3 p) {
        // y is flipped because canvas rows run downwards; z stays in view units for the depth
        // test. There is no perspective, so plain linear weights are exact across a triangle.
        return glm::vec3(half + (p.x - centre.x) * pixelsPerUnit, half - (p.y - centre.y) * pixelsPerUnit, p.z);
    };

    const std::size_t pixelCount = static_cast<std::size_t>(canvas) * static_cast<std::size_t>(canvas);
    std::vector<float> depth(pixelCount, std::numeric_limits<float>::lowest());
    std::vector<glm::vec4> color(pixelCount, glm::vec4(0.0f));
    const std::vector<Surface>& surfaces = collector.Surfaces();

    for (const Triangle& t : triangles) {
        const glm::vec3 p0 = toCanvas(t.a.position);
        const glm::vec3 p1 = toCanvas(t.b.position);
        const glm::vec3 p2 = toCanvas(t.c.position);
        // Twice the signed area. Dividing the weights by it makes them positive inside the
        // triangle whichever way it winds; one with almost no area is skipped, as the division
        // would blow up.
        const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
        if (std::abs(area) < 1e-9f) continue;
        // The triangle's bounding box, cut to the canvas so that the buffer indices stay in range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
        const int x1 = std::min(canvas - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
        const int y1 = std::min(canvas - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
        const Surface& surface = surfaces[static_cast<std::size_t>(t.surface)];
        for (int y = y0; y <= y1; ++y) {
            // Samples are taken at pixel centres.
            const float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                // Each weight is the share of the area opposite its corner: 1 at that corner, 0 on
                // the far edge, and the three add up to 1.
                const float w0 = ((p1.x - px) * (p2.y - py) - (p1.y - py) * (p2.x - px)) / area;
                const float w1 = ((p2.x - px) * (p0.y - py) - (p2.y - py) * (p0.x - px)) / area;
                const float w2 = 1.0f - w0 - w1;
                // A weight of exactly zero passes, so a sample on an edge shared by two triangles
                // is not left empty.
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                const float z = w0 * p0.z + w1 * p1.z + w2 * p2.z;
                const std::size_t index =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas) + static_cast<std::size_t>(x);
                // Larger z is nearer, hence the buffer's start at the lowest value. On a tie the
                // triangle drawn first stays.
                if (z <= depth[index]) continue;
                depth[index] = z;
                // A blend of unit normals is shorter than 1, so it is normalised again before
                // shading.
                const glm::vec3 normal = glm::normalize(w0 * t.a.normal + w1 * t.b.normal + w2 * t.c.normal);
                // The nearest surface replaces the sample, alpha included; nothing behind it is
                // blended in.
                color[index] = glm::vec4(Shade(surface, normal), surface.alpha);
            }
        }
    }

    // Average each block of samples; colour weighted by coverage so edges do not darken.
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float sampleCount = static_cast<float>(samples * samples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0.0f);
            float coverage = 0.0f;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const glm::vec4& c =
                        color[static_cast<std::size_t>(y * samples + sy) * static_cast<std::size_t>(canvas) +
                              static_cast<std::size_t>(x * samples + sx)];
                    // With 2 x 2 samples, one opaque red and three empty, the sum is red and the
                    // coverage 1: the pixel is full red at alpha 0.25, where a plain average would
                    // darken it to a quarter.
                    sum += glm::vec3(c) * c.a;
                    coverage += c.a;
                }
            }
            // An uncovered pixel is left alone, since dividing by its coverage would be a division
            // by zero.
            if (coverage <= 0.0f) continue;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                Engine::Color32::FromColor(glm::vec4(sum / coverage, coverage / sampleCount));
        }
    }
    texture->SetPixels(std::move(pixels));
    return texture;
}

// Paints a new texture on each call, so a caller that shows the same portrait repeatedly should
// keep the sprite.
std::shared_ptr<Engine::Sprite> PortraitPainter::PaintSprite(const Engine::ModelTemplate& model,
                                                             const PortraitOptions& options) {
    return std::make_shared<Engine::Sprite>(Paint(model, options), model.Name());
}

}  // namespace Tovrelune::Gameplay

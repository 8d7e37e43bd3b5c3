// What drawing costs at 540 × 960: a small lit room (36 meshes, a blob shadow, the sky in the window)
// with a HUD of panels, bars and labels, against an empty clear-and-swap frame. Arguments: MSAA
// samples, and the rings of the room's spheres (8: 256 triangles each, 16: 1024), because on Mesa's
// CPU rasteriser the triangle count is what a frame's cost follows.
// Run by hand: build/bench/render/bench_render (it starts its own Xvfb).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/interface/InterfaceBatch.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/XvfbDisplay.h"

namespace {

using namespace Engine;
using namespace Engine::Sdl;

// Draws a small room through the real window and renderer, and compares its cost with a frame that
// only clears and swaps. Sphere and Quad build the geometry, Room uploads it once and then draws
// it with a chosen set of parts, and the benchmarks at the end time those frames. Prepare must
// succeed before a benchmark enters its loop: it needs the shared virtual display first, then a
// Room whose window and renderer were both created. Otherwise the run is marked as skipped.
struct Geometry {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
    MeshData View() const {
        MeshData data;
        data.positions = positions;
        data.normals = normals;
        data.indices32 = indices;
        return data;
    }
};

// Builds a grid of (rings + 1) x (segments + 1) vertices; 8 rings and 16 segments give 153. The
// last column repeats the first one's positions, which closes the seam without wrapping the
// indices.
Geometry Sphere(int rings, int segments) {
    Geometry g;
    for (int r = 0; r <= rings; ++r) {
        // The polar angle runs from 0 at the top (+Y) to pi at the bottom.
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float azimuth =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              -std::sin(polar) * std::sin(azimuth));
            // Half the unit normal gives a sphere of diameter 1, so the scale passed to At is the
            // size in the scene.
            g.positions.push_back(n * 0.5f);
            g.normals.push_back(n);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto at = [segments](int ring, int segment) {
                // A row holds segments + 1 vertices, not segments: with 16 segments, ring 2,
                // segment 3 is 2 x 17 + 3 = 37.
                return static_cast<std::uint32_t>(ring * (segments + 1) + segment);
            };
            // Two triangles per cell, counter-clockwise seen from outside. In the top and bottom
            // rows one of the two collapses at the pole, yet it still counts in the total.
            g.indices.insert(g.indices.end(),
                             {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
        }
    }
    return g;
}

// A unit quad in the XY plane facing +Z.
Geometry Quad() {
    Geometry g;
    g.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    g.normals.assign(4, {0, 0, 1});
    // Both triangles run counter-clockwise seen from +Z, sharing the diagonal from corner 0 to
    // corner 2.
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
}

XvfbDisplay* Display() {
    // The static makes the start happen once, on the first call, and keeps the display for the
    // rest of the process. A failed start is remembered too: later calls return null without
    // trying again.
    static std::unique_ptr<XvfbDisplay> display = [] {
        std::string error;
        auto started = XvfbDisplay::Start(1280, 1024, &error);
        if (!started) {
            std::fprintf(stderr, "no virtual display: %s\n", error.c_str());
        }
        return started;
    }();
    return display.get();
}

class Room {
public:
    // The window must exist before the renderer, and the renderer before any upload. Either
    // failure returns early with renderer still null, which is what Ready tests.
    Room(int msaaSamples, int sphereRings) {
        SdlWindow::Settings settings;
        // With no swap interval, Swap does not wait for the display's refresh, which would
        // otherwise hide the cost of drawing.
        settings.swapInterval = 0;
        settings.msaaSamples = msaaSamples;
        window = SdlWindow::Create(settings);
        if (!window) {
            return;
        }
        GlRenderer::Settings rendererSettings;
        rendererSettings.fontPath = TOVRELUNE_INTERFACE_FONT;
        renderer = GlRenderer::Create(rendererSettings);
        if (!renderer) {
            return;
        }
        const glm::ivec2 size = window->DrawableSize();
        width = size.x;
        height = size.y;
        // The temporary Geometry lives until the end of this statement, so its vectors outlast the
        // upload whether or not the view copies them.
        sphere = renderer->UploadMesh(Sphere(sphereRings, sphereRings * 2).View());
        quad = renderer->UploadMesh(Quad().View());
        std::vector<std::uint8_t> face(64 * 64 * 4);
        for (std::size_t i = 0; i < face.size(); i += 4) {
            // A row is 64 x 4 = 256 bytes, so byte 5120 is in row 20 and gets red 140 and green
            // 160: a vertical gradient.
            const auto row = static_cast<std::uint8_t>(i / (64 * 4));
            face[i] = static_cast<std::uint8_t>(120 + row);
            face[i + 1] = static_cast<std::uint8_t>(150 + row / 2);
            face[i + 2] = 230;
            face[i + 3] = 255;
        }
        const TextureHandle skyFace = renderer->UploadTexture(64, 64, face);
        // Both skies share one texture on all their faces, so the blend below mixes two equal
        // pictures.
        sky.first.fill(skyFace);
        sky.second.fill(skyFace);
        sky.blend = 0.3f;
        view = glm::lookAt(glm::vec3(0.0f, 1.6f, 4.2f), glm::vec3(0.0f, 0.8f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        // The casts matter: 540 / 960 in integers would be 0 instead of 0.5625.
        projection =
            glm::perspective(glm::radians(55.0f), static_cast<float>(width) / static_cast<float>(height), 0.1f, 50.0f);
        // Warm the glyph atlases so the first measured frame does not bake them.
        renderer->Interface().AtlasFor(18.0f);
        // 18 and 14 are the two text sizes DrawHud uses; a new size there needs warming here as
        // well.
        renderer->Interface().AtlasFor(14.0f);
    }

    bool Ready() const { return renderer != nullptr; }

    // Makes the same calls around an empty middle as DrawnFrame does around its drawing, so the
    // difference between them is the cost of the scene.
    void EmptyFrame() {
        window->PumpEvents(input);
        renderer->BeginFrame(width, height, {0.95f, 0.92f, 0.86f, 1.0f});
        renderer->EndFrame();
        renderer->Finish();
        window->Swap();
    }

    // One bit per part, so parts combine by adding: 5 draws the room and the creature. A new part
    // needs the next free bit, and Everything must grow to include it.
    enum Part : int { RoomAndSky = 1, Toys = 2, Creature = 4, Hud = 8, Everything = 15 };

    void DrawnFrame(float seconds, int parts = Everything) {
        window->PumpEvents(input);
        renderer->BeginFrame(width, height, {0.95f, 0.92f, 0.86f, 1.0f});
        renderer->SetCamera(view, projection);
        // Camera and lighting are set whatever the parts, so runs that draw a single part share
        // the same setup.
        SceneLighting lighting;
        lighting.lightDirection = {0.4f, -0.8f, -0.5f};
        renderer->SetLighting(lighting);
        if ((parts & RoomAndSky) != 0) {
            DrawRoomAndSky();
        }
        if ((parts & Toys) != 0) {
            DrawToys();
        }
        if ((parts & Creature) != 0) {
            DrawCreature(seconds);
        }
        if ((parts & Hud) != 0) {
            DrawHud();
        }
        renderer->EndFrame();
        renderer->Finish();
        window->Swap();
    }

    static glm::mat4 At(glm::vec3 position, glm::vec3 scale) {
        // The scale acts first and the move second, so the position is where the shape's centre
        // ends up.
        return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    }
    static SurfaceLook Look(float r, float g, float b) {
        SurfaceLook look;
        look.color = {r, g, b, 1.0f};
        return look;
    }

    void DrawRoomAndSky() {
        // The room: floor, back wall with its window (the sky shows through), side walls.
        renderer->DrawMesh(quad, glm::rotate(At({0, 0, 0}, {8, 8, 1}), glm::radians(-90.0f), {1, 0, 0}),
                           Look(0.72f, 0.52f, 0.34f));
        // Centred at -2.2 and 3.6 wide, this half covers x from -4 to -0.4; its twin covers 0.4 to
        // 4, leaving a gap 0.8 wide for the window.
        renderer->DrawMesh(quad, At({-2.2f, 2.0f, -2.0f}, {3.6f, 4.0f, 1}), Look(0.96f, 0.9f, 0.8f));
        renderer->DrawMesh(quad, At({2.2f, 2.0f, -2.0f}, {3.6f, 4.0f, 1}), Look(0.96f, 0.9f, 0.8f));
        // The scale stands to the right of the rotation and so acts first: the width of 8 turns to
        // run along z, and the face looks towards +X, into the room.
        renderer->DrawMesh(quad,
                           glm::rotate(At({-3.0f, 2.0f, 0}, {1, 1, 1}), glm::radians(90.0f), {0, 1, 0}) *
                               glm::scale(glm::mat4(1.0f), {8, 4, 1}),
                           Look(0.94f, 0.86f, 0.78f));
        renderer->DrawSky(sky);
    }

    void DrawToys() {
        // Furniture and toys: two dozen soft shapes.
        for (int i = 0; i < 24; ++i) {
            // Seven steps of 0.9 make 6.3, almost a full turn, so toy 7 lies in nearly the same
            // direction as toy 0, but at radius 1.55 instead of 1.2. Nothing here is random, so
            // the layout is the same in each frame.
            const float angle = static_cast<float>(i) * 0.9f;
            const glm::vec3 p(std::cos(angle) * (1.2f + 0.05f * static_cast<float>(i)),
                              0.15f + 0.02f * static_cast<float>(i % 5), -1.2f + std::sin(angle) * 0.8f);
            renderer->DrawMesh(
                sphere, At(p, glm::vec3(0.25f + 0.01f * static_cast<float>(i % 7))),
                Look(0.6f + 0.015f * static_cast<float>(i), 0.7f, 0.85f - 0.01f * static_cast<float>(i)));
        }
    }

    void DrawCreature(float seconds) {
        // The creature: body, head, ears, eyes with highlights, feet.
        const float bob = 0.03f * std::sin(seconds * 3.0f);
        // The other spheres are placed relative to body, so they all bob with it, by at most 0.03
        // either way.
        const glm::vec3 body(0.0f, 0.55f + bob, 0.6f);
        renderer->DrawMesh(sphere, At(body, {0.9f, 0.8f, 0.8f}), Look(1.0f, 0.55f, 0.42f));
        renderer->DrawMesh(sphere, At(body + glm::vec3(0, 0.55f, 0.05f), {0.7f, 0.65f, 0.65f}),
                           Look(1.0f, 0.6f, 0.45f));
        // Three spheres a side make six; with the body and head that is eight, and with 4 quads
        // and 24 toys the room reaches 36 meshes.
        for (float side : {-1.0f, 1.0f}) {
            renderer->DrawMesh(sphere, At(body + glm::vec3(side * 0.25f, 0.9f, 0.0f), {0.18f, 0.3f, 0.18f}),
                               Look(1.0f, 0.75f, 0.3f));
            SurfaceLook eye = Look(0.08f, 0.06f, 0.1f);
            eye.gloss = 0.9f;
            renderer->DrawMesh(sphere, At(body + glm::vec3(side * 0.13f, 0.62f, 0.34f), glm::vec3(0.12f)), eye);
            renderer->DrawMesh(sphere, At(body + glm::vec3(side * 0.22f, -0.45f, 0.15f), {0.25f, 0.12f, 0.3f}),
                               Look(0.9f, 0.45f, 0.35f));
        }
        // Takes only x and z from the body and keeps y at 0, so the shadow stays on the floor
        // while the creature bobs.
        renderer->DrawBlobShadow({body.x, 0.0f, body.z}, 0.55f, 0.45f);
    }

    void DrawHud() {
        // The HUD: a top card with six gauges, the coins, and a bottom bar of round care buttons.
        InterfaceBatch& ui = renderer->Interface();
        PanelStyle card;
        card.fillColor = {1.0f, 0.98f, 0.94f, 0.92f};
        card.cornerRadius = 18.0f;
        card.borderWidth = 2.0f;
        card.borderColor = {0.85f, 0.78f, 0.7f, 1.0f};
        ui.DrawPanel({12, 12, 516, 230}, card);
        const char* names[] = {"Satiété", "Hygiène", "Bonheur", "Énergie", "Santé", "Sagesse"};
        for (int i = 0; i < 6; ++i) {
            // The last row starts at 36 + 32 x 5 = 196 and its bar ends at 214, inside the card's
            // lower edge at 242.
            const float y = 36.0f + 32.0f * static_cast<float>(i);
            ui.DrawText(names[i], {28.0f, y + 14.0f}, 18.0f, {0.25f, 0.2f, 0.18f, 1.0f});
            PanelStyle track;
            track.fillColor = {0.88f, 0.84f, 0.8f, 1.0f};
            track.cornerRadius = 9.0f;
            ui.DrawPanel({140, y, 300, 18}, track);
            PanelStyle bar = track;
            bar.fillColor = {0.45f, 0.75f, 0.5f, 1.0f};
            // Drawn after the track on the same rectangle, so it lies on top. The fill matches the
            // number beside it: row 2 is filled to 0.5 and reads 50.
            ui.DrawPanel({140, y, 300, 18}, bar, {0.3f + 0.1f * static_cast<float>(i), ImageFill::Origin::Left});
            ui.DrawText(std::to_string(30 + 10 * i), {452.0f, y + 14.0f}, 18.0f, {0.25f, 0.2f, 0.18f, 1.0f});
        }
        ui.DrawText("Elle a faim · 120 pièces", {28.0f, 228.0f}, 14.0f, {0.4f, 0.3f, 0.25f, 1.0f});
        const char* actions[] = {"Nourrir", "Laver", "Jouer", "Dormir", "Apprendre"};
        for (int i = 0; i < 5; ++i) {
            const float x = 20.0f + 102.0f * static_cast<float>(i);
            PanelStyle button;
            button.fillColor = {0.98f, 0.8f, 0.6f, 1.0f};
            // Half the button's 72 units, which makes the square panel round.
            button.cornerRadius = 36.0f;
            button.borderWidth = 3.0f;
            button.borderColor = {0.8f, 0.55f, 0.4f, 1.0f};
            ui.DrawPanel({x + 9.0f, 820.0f, 72.0f, 72.0f}, button);
            ui.DrawText(actions[i], {x + 10.0f, 915.0f}, 14.0f, {0.2f, 0.15f, 0.12f, 1.0f});
        }
    }

    // Members are destroyed in reverse order, so the renderer goes while its window still exists.
    // Keep the window declared first.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    SdlInput input;
    int width = 0;
    int height = 0;
    MeshHandle sphere;
    MeshHandle quad;
    BlendedSky sky;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};

bool Prepare(benchmark::State& state, std::unique_ptr<Room>& room) {
    if (Display() == nullptr) {
        state.SkipWithError("Xvfb is not available");
        return false;
    }
    // A ring argument of 0 falls back to 8, since Sphere divides by its ring count; the
    // empty-frame benchmark passes 0.
    room = std::make_unique<Room>(static_cast<int>(state.range(0)),
                                  state.range(1) > 0 ? static_cast<int>(state.range(1)) : 8);
    if (!room->Ready()) {
        state.SkipWithError("no OpenGL ES 3 window");
        return false;
    }
    // Reports the sample count the window gives, which need not be the one asked for.
    state.counters["msaa"] = static_cast<double>(room->window->MsaaSamples());
    return true;
}

void BM_EmptyFrame(benchmark::State& state) {
    std::unique_ptr<Room> room;
    if (!Prepare(state, room)) {
        return;
    }
    for (auto _ : state) {
        room->EmptyFrame();
    }
}

void BM_DrawnFrame(benchmark::State& state) {
    std::unique_ptr<Room> room;
    if (!Prepare(state, room)) {
        return;
    }
    float seconds = 0.0f;
    for (auto _ : state) {
        // Time advances by a fixed 1/60 s per iteration, so the animation does not depend on how
        // fast the machine draws.
        room->DrawnFrame(seconds += 1.0f / 60.0f);
    }
    // These figures describe the last frame alone, not an average. Culled meshes are added to the
    // drawn ones, so the count covers both.
    const GlRenderer::FrameStatistics& frame = room->renderer->LastFrame();
    state.counters["meshes"] = frame.meshDraws + frame.culledMeshes;
    state.counters["triangles"] = frame.triangles;
    state.counters["ui_quads"] = frame.interfaceQuads;
    state.counters["ui_calls"] = frame.interfaceDrawCalls;
}

// Both kinds of frame alternate in one loop, so they share the machine's load at every moment.
// The third argument picks the parts drawn (Room::Part bits), to see where a frame's time goes.
void BM_DrawnOverEmpty(benchmark::State& state) {
    std::unique_ptr<Room> room;
    if (!Prepare(state, room)) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration empty{};
    Clock::duration drawn{};
    float seconds = 0.0f;
    for (auto _ : state) {
        const auto start = Clock::now();
        room->EmptyFrame();
        const auto middle = Clock::now();
        room->DrawnFrame(seconds += 1.0f / 60.0f, static_cast<int>(state.range(2)));
        const auto end = Clock::now();
        // The middle reading ends one frame and starts the other, so no time falls between the two
        // sums.
        empty += middle - start;
        drawn += end - middle;
    }
    // Each iteration holds one frame of each kind, so the same count divides both sums. With 2 ms
    // empty and 6 ms drawn, the ratio is 3.
    const double frames = static_cast<double>(state.iterations());
    const double emptyMs = std::chrono::duration<double, std::milli>(empty).count() / frames;
    const double drawnMs = std::chrono::duration<double, std::milli>(drawn).count() / frames;
    state.counters["empty_ms"] = emptyMs;
    state.counters["drawn_ms"] = drawnMs;
    state.counters["ratio"] = drawnMs / emptyMs;
}

BENCHMARK(BM_EmptyFrame)->Args({0, 0})->Args({4, 0})->Unit(benchmark::kMillisecond)->MinTime(1.5);
BENCHMARK(BM_DrawnFrame)->ArgsProduct({{0, 4}, {8, 16}})->Unit(benchmark::kMillisecond)->MinTime(1.5);
// Two sample counts by two sphere sizes give four runs of the full scene.
BENCHMARK(BM_DrawnOverEmpty)
    ->ArgsProduct({{0, 4}, {8, 16}, {Room::Everything}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
// Four runs, each with a single part, without multisampling and with the 8-ring spheres.
BENCHMARK(BM_DrawnOverEmpty)
    ->ArgsProduct({{0}, {8}, {Room::RoomAndSky, Room::Toys, Room::Creature, Room::Hud}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.5);

}  // namespace

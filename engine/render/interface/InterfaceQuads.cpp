// Records interface quads and works out which of them a flush sends, and in how many draws.
#include "engine/render/interface/InterfaceQuads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/glm.hpp>

namespace Engine {

namespace {

// The part of [0, 1] across a rect that a fill shows.
void FillSpan(ImageFill fill, float& from, float& to) {
    // A NaN or infinite amount is turned into 0 before the clamp, since clamping a NaN would hand
    // it back unchanged. The span then comes out empty on the left side or the right, and AddPanel
    // and AddImage record nothing.
    const float amount = std::clamp(std::isfinite(fill.amount) ? fill.amount : 0.0f, 0.0f, 1.0f);
    if (fill.origin == ImageFill::Origin::Right) {
        // A Right fill grows from the right edge: an amount of 0.25 gives 0.75 to 1, where the
        // other branch gives 0 to 0.25.
        from = 1.0f - amount;
        to = 1.0f;
    } else {
        from = 0.0f;
        to = amount;
    }
}

// A corner of an upright quad's sub-rectangle: what runs along x (u, the panel's local x) and along
// y taken where the corner lies.
template <typename V>
V Inside(const V& topLeft, const V& bottomRight, float x, float y) {
    // The copy brings along everything that is the same over the whole quad, such as colour and
    // kind. Only what varies along x or y is then replaced: in a picture from x 100 to 300 with u
    // from 0 to 1, a cut at x 150 lies 0.25 across and gets u 0.25. The quad must have a width and
    // a height, or the divisions below have no meaning; Gather cuts only quads with a part of
    // positive area left.
    V at = topLeft;
    const float across = (x - topLeft.x) / (bottomRight.x - topLeft.x);
    const float down = (y - topLeft.y) / (bottomRight.y - topLeft.y);
    at.x = x;
    at.y = y;
    at.u = topLeft.u + (bottomRight.u - topLeft.u) * across;
    at.localX = topLeft.localX + (bottomRight.localX - topLeft.localX) * across;
    at.v = topLeft.v + (bottomRight.v - topLeft.v) * down;
    at.localY = topLeft.localY + (bottomRight.localY - topLeft.localY) * down;
    return at;
}

// A picture is drawn in pieces around what hides part of it only when that saves this many pixels
// (for less, its pieces' vertices would cost more than they save), in at most so many pieces: as
// many as are followed, so that a panel holding a grid of opaque tiles (the shop's) is not shaded
// under every one of them; four vertices a piece weigh nothing beside the pixels saved.
constexpr float CutWorthy = 4096.0f;
constexpr std::size_t MostDrawnPieces = 64;
// This is also the size of Gather's fixed array of pieces. At 64 for both constants, the limit on
// drawn pieces turns nothing away by itself; lowering that one alone would send finely cut
// pictures whole.
constexpr std::size_t MostPieces = 64;  // followed while judging what shows

}  // namespace

// Rounds a clip outwards to whole pixels: x 10.4 with width 20.2 covers 10 to 31. A negative width
// or height gives an empty box at low instead of a reversed one. AddImage and Gather both use it,
// so that opaque areas and what shows of a quad are cut at the same edges.
void InterfaceQuads::ScissorBox(const PixelRect& clip, glm::vec2& low, glm::vec2& high) {
    low = glm::vec2(std::floor(clip.x), std::floor(clip.y));
    high = glm::max(low, glm::vec2(std::ceil(clip.x + clip.width), std::ceil(clip.y + clip.height)));
}

// Where the quads of each kind are recorded. One Quad goes in with exactly four vertices, so quad
// i owns the vertices from i * 4, which Gather counts on. Corners come as top left, top right,
// bottom left, bottom right.
void InterfaceQuads::AddCorners(TextureHandle texture, const std::array<Vertex, 4>& corners, bool upright) {
    Quad quad;
    quad.texture = texture;
    // The kind travels in the vertices as a float; adding a half before cutting to an integer
    // gives the nearest value back.
    quad.kind = static_cast<Kind>(static_cast<int>(corners[0].kind + 0.5f));
    // The clip in force is the last one of the list. Its index is kept, so a later SetClip leaves
    // this quad's clip alone.
    quad.clip = static_cast<int>(_clips.size()) - 1;
    quad.upright = upright;
    quad.low = glm::vec2(corners[0].x, corners[0].y);
    quad.high = quad.low;
    // For a turned quad this box is larger than the quad itself. That errs on the right side when
    // Gather judges what is hidden: once the box is covered, so is the quad.
    for (const Vertex& corner : corners) {
        quad.low = glm::min(quad.low, glm::vec2(corner.x, corner.y));
        quad.high = glm::max(quad.high, glm::vec2(corner.x, corner.y));
    }
    _quads.push_back(quad);
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
}

// Derives the two other corners of an upright quad: x, u and localX go with the right side, y, v
// and localY with the bottom. The rest is taken from topLeft, so both given corners must agree on
// it.
void InterfaceQuads::AddQuad(TextureHandle texture, const Vertex& topLeft, const Vertex& bottomRight) {
    Vertex topRight = topLeft;
    topRight.x = bottomRight.x;
    topRight.u = bottomRight.u;
    topRight.localX = bottomRight.localX;
    Vertex bottomLeft = topLeft;
    bottomLeft.y = bottomRight.y;
    bottomLeft.v = bottomRight.v;
    bottomLeft.localY = bottomRight.localY;
    AddCorners(texture, {topLeft, topRight, bottomLeft, bottomRight}, true);
}

void InterfaceQuads::AddPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill) {
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    float from = 0.0f;
    float to = 1.0f;
    FillSpan(fill, from, to);
    if (to <= from) {
        return;
    }
    const float halfWidth = rect.width * 0.5f;
    const float halfHeight = rect.height * 0.5f;
    // A corner cannot be rounder than half the shorter side: a 100 by 40 panel asking for a radius
    // of 30 gets 20.
    const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    Vertex topLeft{};
    topLeft.x = rect.x + rect.width * from;
    topLeft.y = rect.y;
    topLeft.r = style.fillColor.r;
    topLeft.g = style.fillColor.g;
    topLeft.b = style.fillColor.b;
    topLeft.a = style.fillColor.a;
    // Filled panels keep the shape of the whole panel: the fill cuts it, it does not shrink it.
    topLeft.localX = rect.width * from - halfWidth;
    topLeft.localY = -halfHeight;
    topLeft.halfWidth = halfWidth;
    topLeft.halfHeight = halfHeight;
    topLeft.radius = radius;
    topLeft.border = std::max(style.borderWidth, 0.0f);
    topLeft.kind = static_cast<float>(Kind::Panel);
    topLeft.borderR = style.borderColor.r;
    topLeft.borderG = style.borderColor.g;
    topLeft.borderB = style.borderColor.b;
    topLeft.borderA = style.borderColor.a;
    Vertex bottomRight = topLeft;
    bottomRight.x = rect.x + rect.width * to;
    bottomRight.y = rect.y + rect.height;
    // Local coordinates are measured from the centre of the whole panel. At 200 wide and filled to
    // half from the left, localX runs from -100 to 0 while halfWidth stays 100.
    bottomRight.localX = rect.width * to - halfWidth;
    bottomRight.localY = halfHeight;
    AddQuad({}, topLeft, bottomRight);  // panels sample nothing
}

void InterfaceQuads::AddImage(const PixelRect& rect, TextureHandle texture, glm::vec4 color, ImageFill fill,
                              glm::vec4 uvRect, std::optional<PixelRect> opaqueArea) {
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    float from = 0.0f;
    float to = 1.0f;
    FillSpan(fill, from, to);
    if (to <= from) {
        return;
    }
    Vertex topLeft{};
    topLeft.x = rect.x + rect.width * from;
    topLeft.y = rect.y;
    // The picture is cut by the fill, not squeezed into it: u moves by the same share as x. With u
    // from 0.5 to 0.9 and a left fill of 0.25, the quad shows u from 0.5 to 0.6.
    topLeft.u = uvRect.x + (uvRect.z - uvRect.x) * from;
    topLeft.v = uvRect.y;
    topLeft.r = color.r;
    topLeft.g = color.g;
    topLeft.b = color.b;
    topLeft.a = color.a;
    topLeft.kind = static_cast<float>(Kind::Picture);
    Vertex bottomRight = topLeft;
    bottomRight.x = rect.x + rect.width * to;
    bottomRight.y = rect.y + rect.height;
    bottomRight.u = uvRect.x + (uvRect.z - uvRect.x) * to;
    bottomRight.v = uvRect.w;
    AddQuad(texture, topLeft, bottomRight);
    // The opaque area is in the same coordinates as the rect and is taken on the caller's word:
    // neither the picture nor the alpha of the colour is looked at here. It is first cut to the
    // quad, because a partial fill may draw less than the area covers.
    if (opaqueArea) {
        const Quad& quad = _quads.back();
        Occluder occluder{
            QuadCount() - 1, glm::max(quad.low, glm::vec2(opaqueArea->x, opaqueArea->y)),
            glm::min(quad.high, glm::vec2(opaqueArea->x + opaqueArea->width, opaqueArea->y + opaqueArea->height))};
        // Pixels outside the clip are not painted by this picture, so they cannot hide what lies
        // beneath.
        if (const std::optional<PixelRect>& clip = _clips[static_cast<std::size_t>(quad.clip)]) {
            glm::vec2 low;
            glm::vec2 high;
            ScissorBox(*clip, low, high);
            occluder.low = glm::max(occluder.low, low);
            occluder.high = glm::min(occluder.high, high);
        }
        if (occluder.high.x > occluder.low.x && occluder.high.y > occluder.low.y) {
            // Areas are appended as their quads are recorded, which leaves the list in drawing
            // order. Gather walks it once on the strength of that.
            _occluders.push_back(occluder);
        }
    }
}

void InterfaceQuads::AddImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                                  glm::vec4 uvRect) {
    // A quad folded onto a line or a point covers nothing.
    const glm::vec2 across = corners[1] - corners[0];
    const glm::vec2 down = corners[2] - corners[0];
    // The cross product is the area spanned by the two sides leaving the first corner. The negated
    // test also drops corners that hold a NaN.
    if (!(std::abs(across.x * down.y - across.y * down.x) > 1e-6f)) {
        return;
    }
    const glm::vec2 uvs[4] = {{uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}};
    std::array<Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) {
        Vertex& vertex = vertices[i];
        vertex.x = corners[i].x;
        vertex.y = corners[i].y;
        vertex.u = uvs[i].x;
        vertex.v = uvs[i].y;
        vertex.r = color.r;
        vertex.g = color.g;
        vertex.b = color.b;
        vertex.a = color.a;
        vertex.kind = static_cast<float>(Kind::Picture);
    }
    // Recorded without the upright mark, so Gather may hide it whole but does not cut it into
    // pieces, which needs sides along x and y.
    AddCorners(texture, vertices);
}

void InterfaceQuads::AddGlyph(TextureHandle texture, Kind kind, glm::vec2 origin, glm::vec2 size, glm::vec2 uvMin,
                              glm::vec2 uvMax, glm::vec4 color, const glm::mat2* turn, glm::vec2 pin) {
    Vertex topLeft{};
    topLeft.x = origin.x;
    topLeft.y = origin.y;
    topLeft.u = uvMin.x;
    topLeft.v = uvMin.y;
    topLeft.r = color.r;
    topLeft.g = color.g;
    topLeft.b = color.b;
    topLeft.a = color.a;
    topLeft.kind = static_cast<float>(kind);
    Vertex bottomRight = topLeft;
    bottomRight.x = origin.x + size.x;
    bottomRight.y = origin.y + size.y;
    bottomRight.u = uvMax.x;
    bottomRight.v = uvMax.y;
    if (turn == nullptr) {
        AddQuad(texture, topLeft, bottomRight);
        return;
    }
    // The glyph's box turned about its pen.
    const glm::vec2 low = origin - pin;
    const glm::vec2 high = low + size;
    // Only the texture coordinates of these two corners matter here; the positions of all four are
    // overwritten in the loop below.
    Vertex topRight = topLeft;
    topRight.u = bottomRight.u;
    Vertex bottomLeft = topLeft;
    bottomLeft.v = bottomRight.v;
    std::array<Vertex, 4> corners{topLeft, topRight, bottomLeft, bottomRight};
    // The offsets are measured from the pin and follow the order of the corners. With a turn
    // taking (x, y) to (-y, x) and the pin at (100, 50), an offset of (2, -8) becomes (8, 2) and
    // lands at (108, 52).
    const glm::vec2 offsets[4] = {low, {high.x, low.y}, {low.x, high.y}, high};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 placed = pin + *turn * offsets[i];
        corners[i].x = placed.x;
        corners[i].y = placed.y;
    }
    AddCorners(texture, corners);
}

// A clip equal to the current one adds nothing, so the quads around the call can still share a
// draw. A different one is appended and the earlier ones stay, since recorded quads point at them
// by index.
void InterfaceQuads::SetClip(std::optional<PixelRect> clip) {
    const std::optional<PixelRect>& current = _clips.back();
    const bool same = current.has_value() == clip.has_value() &&
                      (!clip || (current->x == clip->x && current->y == clip->y && current->width == clip->width &&
                                 current->height == clip->height));
    if (!same) {
        _clips.push_back(clip);
    }
}

std::uint64_t InterfaceQuads::Digest() const {
    // FNV-1a, eight bytes a step, over the vertices and the pictures of the quads.
    std::uint64_t digest = 14695981039346656037ull;
    const auto mix = [&digest](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            // The bytes are copied into the word because the data need not be aligned for an
            // eight-byte read.
            std::memcpy(&word, bytes + i, 8);
            digest = (digest ^ word) * 1099511628211ull;
        }
        for (; i < size; ++i) {
            digest = (digest ^ bytes[i]) * 1099511628211ull;
        }
    };
    mix(_vertices.data(), _vertices.size() * sizeof(Vertex));
    std::uint32_t picture = 0;
    for (const Quad& quad : _quads) {
        // A picture is mixed in only where it changes from the quad before, so a long run of
        // glyphs from one atlas adds it once.
        if (quad.texture.id != picture) {
            picture = quad.texture.id;
            mix(&picture, sizeof(picture));
        }
    }
    return digest;
}

void InterfaceQuads::Clear() {
    _vertices.clear();
    _quads.clear();
    // The first clip stays, so that SetClip and AddCorners find a current one. SetClip only
    // appends, so this entry is the one the list began with.
    _clips.resize(1);
    _occluders.clear();
}

// Appends four corners to what is drawn, joining the last range when texture, kind and clip all
// match. Only neighbours are joined, never quads further apart, because the order of drawing
// decides what lies on top.
void InterfaceQuads::Emit(const Quad& quad, const Vertex* corners) {
    if (_ranges.empty() || _ranges.back().texture != quad.texture || _ranges.back().kind != quad.kind ||
        _lastRangeClip != quad.clip) {
        // The range starts at the count of quads already in _drawn: with 40 vertices there, it
        // begins at quad 10.
        _ranges.push_back(Range{quad.texture, quad.kind, _clips[static_cast<std::size_t>(quad.clip)],
                                static_cast<int>(_drawn.size() / 4), 0});
        _lastRangeClip = quad.clip;
    }
    _drawn.insert(_drawn.end(), corners, corners + 4);
    ++_ranges.back().quadCount;
}

// Rebuilds the drawn vertices and their ranges from the recorded quads, which it leaves as they
// are. Without hideCovered each quad is sent whole and none is counted as hidden.
void InterfaceQuads::Gather(bool hideCovered) {
    _drawn.clear();
    _ranges.clear();
    _lastRangeClip = -1;
    _hidden = 0;
    std::vector<glm::vec2>& scissors = _scissors;  // low and high of each clip's box
    scissors.clear();
    for (const std::optional<PixelRect>& clip : _clips) {
        // A quad without a clip gets a box far larger than any screen, which spares the loop below
        // a special case.
        glm::vec2 low(-1e30f);
        glm::vec2 high(1e30f);
        if (clip) {
            ScissorBox(*clip, low, high);
        }
        scissors.push_back(low);
        scissors.push_back(high);
    }
    struct Piece {
        glm::vec2 low, high;
    };
    std::array<Piece, MostPieces> pieces{};
    std::size_t above = 0;  // the first occluder recorded after the quad
    for (std::size_t index = 0; index < _quads.size(); ++index) {
        const Quad& quad = _quads[index];
        const Vertex* corners = &_vertices[index * 4];
        // A picture's own area is passed over too, as it must not hide the picture it belongs to.
        // The index only moves forward, since quads and areas are in the same order.
        while (above < _occluders.size() && _occluders[above].quad <= static_cast<int>(index)) {
            ++above;
        }
        // With no opaque area after it, the quad goes out whole, without even a look at its clip;
        // the range carries the clip along.
        if (!hideCovered || above == _occluders.size()) {
            Emit(quad, corners);
            continue;
        }
        // What shows of it: its part inside its clip, less every opaque area recorded after it. The
        // areas are exact (a pixel whose centre lies in one is painted by it), and so are the cuts.
        std::size_t count = 1;
        pieces[0] = {glm::max(quad.low, scissors[static_cast<std::size_t>(quad.clip) * 2]),
                     glm::min(quad.high, scissors[static_cast<std::size_t>(quad.clip) * 2 + 1])};
        if (!(pieces[0].high.x > pieces[0].low.x && pieces[0].high.y > pieces[0].low.y)) {
            count = 0;
        }
        for (std::size_t o = above; o < _occluders.size() && count > 0; ++o) {
            const Occluder& occluder = _occluders[o];
            for (std::size_t p = 0; p < count;) {
                // Taken by value, because its slot is overwritten before the remains are stored.
                const Piece piece = pieces[p];
                const glm::vec2 overlapLow = glm::max(piece.low, occluder.low);
                const glm::vec2 overlapHigh = glm::min(piece.high, occluder.high);
                if (!(overlapHigh.x > overlapLow.x && overlapHigh.y > overlapLow.y)) {
                    ++p;
                    continue;
                }
                // Up to four remains: the bands above and below take the full width, the sides
                // only the height of the overlap, so none overlap and their areas can be added up.
                // A 100 by 100 piece under an area from (20, 30) to (60, 70) leaves 3000, 3000,
                // 800 and 1600, which is 10000 less the 1600 covered.
                Piece remains[4];
                std::size_t left = 0;
                if (piece.low.y < overlapLow.y) remains[left++] = {piece.low, {piece.high.x, overlapLow.y}};
                if (overlapHigh.y < piece.high.y) remains[left++] = {{piece.low.x, overlapHigh.y}, piece.high};
                if (piece.low.x < overlapLow.x)
                    remains[left++] = {{piece.low.x, overlapLow.y}, {overlapLow.x, overlapHigh.y}};
                if (overlapHigh.x < piece.high.x)
                    remains[left++] = {{overlapHigh.x, overlapLow.y}, {piece.high.x, overlapHigh.y}};
                // The count once this piece is replaced by its remains. Keeping the piece whole
                // when they do not fit can only show too much, never hide something visible.
                if (count - 1 + left > pieces.size()) {
                    ++p;  // enough pieces: what is left of this one shows, as far as is known
                    continue;
                }
                // The last piece fills the gap, and p stays put so that the piece moved there is
                // tested as well. Remains tested again no longer overlap this area and are stepped
                // over.
                pieces[p] = pieces[count - 1];
                --count;
                for (std::size_t r = 0; r < left; ++r) {
                    pieces[count++] = remains[r];
                }
            }
        }
        if (count == 0) {
            ++_hidden;  // outside its clip, or under what is drawn after it
            continue;
        }
        const glm::vec2 size = quad.high - quad.low;
        float shown = 0.0f;
        for (std::size_t p = 0; p < count; ++p) {
            shown += (pieces[p].high.x - pieces[p].low.x) * (pieces[p].high.y - pieces[p].low.y);
        }
        // Inside needs an upright quad, and kinds other than pictures are sent whole. As an
        // example, a 200 by 100 picture with 60 by 60 pixels covered saves 3600 and stays whole;
        // with 80 by 60 covered it saves 4800 and is cut.
        if (!quad.upright || quad.kind != Kind::Picture || size.x * size.y - shown < CutWorthy ||
            count > MostDrawnPieces) {
            Emit(quad, corners);
            continue;
        }
        const Vertex& topLeft = corners[0];
        const Vertex& bottomRight = corners[3];
        for (std::size_t p = 0; p < count; ++p) {
            const Piece& piece = pieces[p];
            // Same corner order as AddQuad. The pieces keep the quad's texture, kind and clip, so
            // they all fall into one range and add vertices but no draws.
            const Vertex cut[4] = {Inside(topLeft, bottomRight, piece.low.x, piece.low.y),
                                   Inside(topLeft, bottomRight, piece.high.x, piece.low.y),
                                   Inside(topLeft, bottomRight, piece.low.x, piece.high.y),
                                   Inside(topLeft, bottomRight, piece.high.x, piece.high.y)};
            Emit(quad, cut);
        }
    }
}

}  // namespace Engine

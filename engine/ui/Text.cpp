// Text labels: rich-text runs, laid out in the rectangle, one quad per visible glyph.
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Engine {

Text::Text() : _font(Font::Default()) {}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    SetVerticesDirty();
}

void Text::SetFontSize(float size) {
    // Compared after clamping, so asking for 0.5 when the size is already 1 causes no rebuild.
    const float clamped = std::max(size, 1.0f);
    if (clamped == _fontSize) return;
    _fontSize = clamped;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetVerticesDirty();
}

void Text::SetRichText(bool rich) {
    _richText = rich;
    SetVerticesDirty();
}

void Text::SetWrap(bool wrap) {
    _wrap = wrap;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    SetVerticesDirty();
}

// Plain text becomes a single run without size or colour, which makes the layout fall back to the
// label's own.
std::vector<TextRun> Text::Runs() const {
    if (_richText) return RichText::Parse(_text);
    return {TextRun{_text, std::nullopt, std::nullopt}};
}

std::string Text::DisplayedText() const { return _richText ? RichText::StripTags(_text) : _text; }

float Text::PreferredWidth() const { return TextLayout::Measure(_font.get(), Runs(), _fontSize, _lineSpacing, 0.0f).x; }

float Text::PreferredHeight() const {
    // Measure takes a width of 0 as "no wrapping", so a collapsed rectangle passes a tiny width to
    // stay wrapped, as it does in Layout.
    const float width = _wrap ? std::max(Rect().Size().x, 1e-3f) : 0.0f;
    return TextLayout::Measure(_font.get(), Runs(), _fontSize, _lineSpacing, width).y;
}

const TextLayoutResult& Text::Layout() {
    Vertices();  // lays out when needed
    return _layout;
}

std::shared_ptr<Texture> Text::MainTexture() const { return _font ? _font->Atlas() : Graphic::MainTexture(); }

// Texture coordinates are only good for the font generation they were read from; a newer one makes
// this label build again.
bool Text::NeedsRebuild() const { return _font && _font->Generation() != _builtGeneration; }

// Works in two passes over the same glyphs: positions and colours first, texture coordinates once
// every glyph has been requested from the font.
void Text::BuildVertices(std::vector<UIVertex>& out) {
    TextLayoutSettings settings;
    settings.fontSize = _fontSize;
    settings.color = Color() * Tint();
    settings.alignment = _alignment;
    settings.wrap = _wrap;
    settings.lineSpacing = _lineSpacing;
    settings.rect = Rect().Rect();
    _layout = TextLayout::Layout(_font.get(), Runs(), settings);
    if (!_font) return;
    for (const LaidGlyph& laid : _layout.glyphs) {
        const FontGlyph& glyph = _font->Glyph(laid.codePoint);
        if (!glyph.hasPicture) continue;
        const float k = laid.size / Font::RasterSize;
        // The glyph's quad has y down from the baseline while the canvas has y up, so its bottom
        // (w) gives the lower edge and its top (y) the upper one.
        const glm::vec4 area(laid.pen.x + glyph.quad.x * k, laid.pen.y - glyph.quad.w * k,
                             laid.pen.x + glyph.quad.z * k, laid.pen.y - glyph.quad.y * k);
        AddQuad(out, area, glm::vec4(0.0f), Color32::FromColor(laid.color));
    }
    // Packing new glyphs may have grown the atlas: read every glyph's place once it is settled.
    std::size_t quad = 0;
    // Must skip exactly the glyphs the first pass skipped, or the quad count drifts and
    // coordinates land on the wrong letters.
    for (const LaidGlyph& laid : _layout.glyphs) {
        const FontGlyph& glyph = _font->Glyph(laid.codePoint);
        if (!glyph.hasPicture) continue;
        const glm::vec4 uv = _font->AtlasUv(glyph);
        // Six vertices per quad, so the third visible glyph starts at index 12. This counts from
        // the start of the list, which therefore has to be empty on entry.
        UIVertex* v = &out[quad * 6];
        v[0].uv = {uv.x, uv.w};
        v[1].uv = {uv.x, uv.y};
        v[2].uv = {uv.z, uv.y};
        v[3].uv = {uv.z, uv.y};
        v[4].uv = {uv.z, uv.w};
        v[5].uv = {uv.x, uv.w};
        ++quad;
    }
    // Read after both passes, so a generation change caused by this build's own glyphs does not
    // trigger another one.
    _builtGeneration = _font->Generation();
}

}  // namespace Engine

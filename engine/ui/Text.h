// A text label: one or several lines (\n breaks a line, long lines wrap at spaces), aligned in its
// rectangle, in the game's font at any size, coloured (alpha included), with the rich-text size
// and colour tags when richText is on. It measures the size it would like, and lays out with the
// same font metrics the renderer draws with.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

class Text : public Graphic {
public:
    // Uses the game's font until another is set.
    Text();

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text);

    const std::shared_ptr<Font>& GetFont() const noexcept { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool RichText() const noexcept { return _richText; }
    void SetRichText(bool rich);
    // Wraps long lines at the rectangle's width; off, lines run past it.
    bool Wrap() const noexcept { return _wrap; }
    void SetWrap(bool wrap);
    float LineSpacing() const noexcept { return _lineSpacing; }
    void SetLineSpacing(float spacing);

    // What the player reads: the text without its rich-text tags (bad tags stay, as shown).
    std::string DisplayedText() const;
    // The width of the longest line unwrapped, and the height of the text wrapped at the
    // rectangle's current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The current layout in the rectangle.
    const TextLayoutResult& Layout();

    std::shared_ptr<Texture> MainTexture() const override;

protected:
    void BuildVertices(std::vector<UIVertex>& out) override;
    bool NeedsRebuild() const override;

private:
    std::vector<TextRun> Runs() const;

    std::string _text;
    std::shared_ptr<Font> _font;
    float _fontSize = 24.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wrap = true;
    float _lineSpacing = 1.0f;
    TextLayoutResult _layout;
    std::uint64_t _builtGeneration = 0;
};

}  // namespace Engine

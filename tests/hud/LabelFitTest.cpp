// The one label fitter, both ways of making a label smaller: a text too long for its box is made
// to fit (never below the floor), and a short text gets its designed size back.
#include "ui/LabelFit.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tovrelune::UI::LabelFit;

constexpr const char* Sentence = "Elle a très faim et voudrait des croquettes tout de suite";

struct Case {
    const char* what;
    LabelFit::Shrink shrink;
    bool wrap;
    const char* tooLong;  // at the designed size, for a box of 160 x 64
};

class LabelFitTest : public ::testing::TestWithParam<Case> {
protected:
    LabelFitTest() {
        Engine::GameObject& canvas = app.GetScene().CreateGameObject("Canvas");
        canvas.AddComponent<Engine::Canvas>().scaleFactor = 1.0f;
        Engine::GameObject& object = app.GetScene().CreateGameObject("Label", &canvas);
        label = &object.AddComponent<Engine::Text>();
        label->SetFontSize(24.0f);
        label->SetWrap(GetParam().wrap);
        label->Rect().sizeDelta = {160.0f, 64.0f};
        fit = &object.AddComponent<LabelFit>();
        fit->shrink = GetParam().shrink;
        fit->maxFontSize = 24.0f;
        fit->minFontSize = 12.0f;
        fit->smallestScale = 0.4f;
    }
    // How much smaller than designed the label is drawn: 1 at its designed size.
    float Smaller() const {
        return GetParam().shrink == LabelFit::Shrink::Scale ? label->Rect().localScale.x : label->FontSize() / 24.0f;
    }
    void Say(const std::string& text) {
        label->SetText(text);
        app.Step(1.0 / 60.0);
    }

    Engine::Application app;
    Engine::Text* label = nullptr;
    LabelFit* fit = nullptr;
};

TEST_P(LabelFitTest, ALongTextIsMadeToFitAndAShortOneGetsItsSizeBack) {
    Say("Satiété");
    EXPECT_FLOAT_EQ(Smaller(), 1.0f);
    EXPECT_TRUE(LabelFit::Fits(*label));

    Say(GetParam().tooLong);
    EXPECT_LT(Smaller(), 1.0f);
    EXPECT_TRUE(LabelFit::Fits(*label)) << label->Layout().width << " x " << label->Layout().height;

    Say("Faim");
    EXPECT_FLOAT_EQ(Smaller(), 1.0f);
    EXPECT_FLOAT_EQ(label->Rect().Size().x, 160.0f) << "the designed box is kept";

    // Far too long for any size: it stops at the floor rather than vanishing.
    Say(std::string(400, 'm'));
    EXPECT_NEAR(Smaller(), GetParam().shrink == LabelFit::Shrink::Scale ? 0.4f : 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shrinks, LabelFitTest,
                         ::testing::Values(Case{"scaled", LabelFit::Shrink::Scale, false, "Très, très fatiguée"},
                                           Case{"scaledWrapped", LabelFit::Shrink::Scale, true, Sentence},
                                           Case{"smallerFont", LabelFit::Shrink::FontSize, true, Sentence}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

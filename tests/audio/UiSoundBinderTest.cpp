// The binder: every button of the interface taps, inactive ones included, except those excluded.
#include "AudioScene.h"

#include "audio/UiSoundBinder.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using Tovrelune::Audio::UiSoundBinder;

class UiSoundBinderTest : public AudioTests::AudioScene {
protected:
    // Nothing is bound yet when the constructor ends: the binder scans on the first step, so a
    // test can still change its fields. The panel is already inactive by then, which makes Close a
    // hidden button at the time of the scan, and Outside has no parent, so it lies beyond the
    // binder's reach.
    UiSoundBinderTest() {
        interface = &scene.CreateGameObject("Interface");
        binder = &interface->AddComponent<UiSoundBinder>();
        feed = &Button("Feed", interface);
        Engine::GameObject& panel = scene.CreateGameObject("Panel", interface);
        close = &Button("Close", &panel);
        panel.SetActive(false);
        shop = &Button("Shop", interface);
        binder->excluded.push_back(*shop);
        outside = &Button("Outside", nullptr);
    }

    Engine::Button& Button(const char* name, Engine::GameObject* parent) {
        return scene.CreateGameObject(name, parent).AddComponent<Engine::Button>();
    }
    std::size_t Taps() const { return Effects().size(); }

    Engine::GameObject* interface = nullptr;
    UiSoundBinder* binder = nullptr;
    Engine::Button* feed = nullptr;
    Engine::Button* close = nullptr;
    Engine::Button* shop = nullptr;
    Engine::Button* outside = nullptr;
};

TEST_F(UiSoundBinderTest, EveryButtonBelowTheRootTapsExceptTheExcludedOnes) {
    app.Step(1.0);
    EXPECT_EQ(binder->BoundCount(), 2u);  // Feed and the hidden Close

    feed->Click();
    EXPECT_EQ(Taps(), 1u);
    EXPECT_EQ(Effects()[0].clip, bank->buttonTap.clip);

    // Moves past the anti-repeat guard. Without it, a tap wrongly bound to Shop could be swallowed
    // as a repeat and the count would still be 1.
    app.Step(0.1);
    shop->Click();
    outside->Click();
    EXPECT_EQ(Taps(), 1u);

    close->GetGameObject().Parent()->SetActive(true);  // the panel opens later: bound from the start
    close->Click();
    EXPECT_EQ(Taps(), 2u);
}

TEST_F(UiSoundBinderTest, RebindingAddsNewButtonsOnceAndNeverDoublesAListener) {
    app.Step(1.0);
    Engine::Button& later = Button("Later", interface);
    later.Click();
    // Later was created after the scan, so it has no listener yet.
    EXPECT_EQ(Taps(), 0u);

    binder->BindAll();
    binder->BindAll();
    EXPECT_EQ(binder->BoundCount(), 3u);
    // Counting listeners is the real check for doubling: two taps from one click would fall inside
    // the anti-repeat guard and could sound as one.
    EXPECT_EQ(feed->Clicked.ListenerCount(), 1u);
    later.Click();
    EXPECT_EQ(Taps(), 1u);
}

TEST_F(UiSoundBinderTest, AnotherRootLimitsTheScan) {
    // Set before the first step, because the scan reads it then. The root is now the panel, which
    // holds Close alone.
    binder->root = *close->GetGameObject().Parent();
    app.Step(1.0);
    EXPECT_EQ(binder->BoundCount(), 1u);
    feed->Click();
    EXPECT_EQ(Taps(), 0u);
}

TEST_F(UiSoundBinderTest, TwoTapsOnAButtonThreeHundredthsApartSoundOnce) {
    app.Step(1.0);
    feed->Click();
    app.Step(0.03);
    feed->Click();
    EXPECT_EQ(Taps(), 1u);
    app.Step(0.03);  // 0.06 s after the first sound
    // The silent click in between must not restart the guard; if it did, only 0.03 s would have
    // passed here and this click would be silent too.
    feed->Click();
    EXPECT_EQ(Taps(), 2u);
}

TEST_F(UiSoundBinderTest, ADestroyedBinderLeavesTheButtonsSilent) {
    app.Step(1.0);
    binder->Destroy();
    app.Step(0.1);
    feed->Click();
    EXPECT_EQ(Taps(), 0u);
    // The click reaches no listener at all, so nothing is left that could call into the destroyed
    // binder.
    EXPECT_EQ(feed->Clicked.ListenerCount(), 0u);
}

}  // namespace

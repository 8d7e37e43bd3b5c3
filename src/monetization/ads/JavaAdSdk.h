// The ad SDK of the Android build, reached through the Java bridge: a Java class of ours
// (fr.tovrelune.android.AdsBridge) drives whatever SDK the Android build installed behind our
// Java interface fr.tovrelune.android.AdSdk, and sends its notifications back on a channel of the
// bridge, from the SDK's threads.
#pragma once

#include "monetization/ads/IAdSdk.h"

#include "engine/platform/IJavaBridge.h"
#include "engine/platform/JavaObject.h"

#include <memory>

namespace Tovrelune::Monetization::Ads {

class JavaAdSdk final : public IAdSdk {
public:
    // Opens the channel and makes the Java side; throws Engine::JavaException when it cannot (our
    // Java classes missing, no SDK installed behind them). The bridge must outlive this object.
    static std::shared_ptr<JavaAdSdk> Create(Engine::IJavaBridge& java);
    // Closes the channel: notifications after this are dropped.
    ~JavaAdSdk() override;
    JavaAdSdk(const JavaAdSdk&) = delete;
    JavaAdSdk& operator=(const JavaAdSdk&) = delete;

    void Initialize(std::function<void()> completed) override;
    void CreateBanner(const std::string& unitId, std::function<void(float heightPixels)> loaded) override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void Load(Format format, const std::string& unitId,
              std::function<void(AdId ad, const std::string& error)> completed) override;
    bool CanShow(AdId ad) override;
    void Show(AdId ad, ShowNotifications notifications) override;
    void Destroy(AdId ad) override;

    struct Waiting;

private:
    JavaAdSdk(Engine::IJavaBridge& java, std::shared_ptr<Waiting> waiting, std::int64_t channel,
              Engine::JavaObject side);
    // A call that returns nothing; a Java exception is logged, not thrown, so a failing SDK never stops the game.
    void CallVoid(const char* method, const char* signature, const Engine::JavaArguments& arguments);

    Engine::IJavaBridge& _java;
    std::shared_ptr<Waiting> _waiting;
    std::int64_t _channel;
    Engine::JavaObject _side;
};

}  // namespace Tovrelune::Monetization::Ads

// The Java side's calls and the notifications it sends back.
#include "monetization/ads/JavaAdSdk.h"

#include "engine/platform/JavaException.h"
#include "engine/platform/Log.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace Tovrelune::Monetization::Ads {

namespace {
// Turns calls into Java method calls, and turns the messages of one bridge channel back into
// callbacks. A callback is stored in the shared waiting state before its Java call goes out, so a
// notification that comes straight back already finds it. The channel's handler co-owns that state
// rather than the SDK object, so a message still being delivered during destruction has valid data
// to work on. Callbacks run with the mutex released, on whichever thread delivers the message.
constexpr const char* SideClass = "fr.tovrelune.android.AdsBridge";
}

// What waits for a notification; shared with the channel's handler, which may run on any thread.
struct JavaAdSdk::Waiting {
    std::mutex mutex;
    // A single slot: a later Initialize replaces a callback that is still waiting.
    std::function<void()> initialized;
    std::function<void(float)> bannerLoaded;
    // Keyed by request number, because an ad has no id until its load succeeds; showings are keyed
    // by the ad's id instead.
    std::map<std::int64_t, std::function<void(AdId, const std::string&)>> loads;
    std::map<AdId, ShowNotifications> showings;
    std::atomic<std::int64_t> nextRequest{1};

    void Deliver(const Engine::JavaMessage& message) {
        if (message.name == "initialized") {
            std::function<void()> done;
            {
                std::lock_guard lock(mutex);
                // Taking the callback out empties the slot, so a repeated "initialized" message
                // calls nothing.
                done = std::exchange(initialized, nullptr);
            }
            if (done) done();
        } else if (message.name == "bannerLoaded") {
            std::function<void(float)> loaded;
            {
                std::lock_guard lock(mutex);
                // Copied rather than taken, because the banner reports its height at each load and
                // the callback must remain for the next one.
                loaded = bannerLoaded;
            }
            if (loaded) loaded(static_cast<float>(message.number));
        } else if (message.name == "loaded" || message.name == "loadFailed") {
            std::function<void(AdId, const std::string&)> completed;
            {
                std::lock_guard lock(mutex);
                // The entry is removed under the same lock that finds it, so the first result for
                // a request wins: if request 1 gets "loaded" and then "loadFailed", the second
                // finds no entry and is dropped.
                if (auto found = loads.find(message.subject); found != loads.end()) {
                    completed = std::move(found->second);
                    loads.erase(found);
                }
            }
            if (!completed) return;
            // For a load, the message's subject is the request number and its number is the new
            // ad's id. A failure passes 0 as the ad, with the error in the text.
            if (message.name == "loaded") completed(message.number, std::string());
            else completed(0, message.text);
        } else if (message.name == "closed" || message.name == "showFailed" || message.name == "rewarded") {
            ShowNotifications notifications;
            {
                std::lock_guard lock(mutex);
                // Here the subject is the ad's id, not a request number. An ad that was destroyed
                // has no entry, so its late notifications end here.
                auto found = showings.find(message.subject);
                if (found == showings.end()) return;
                // Kept until the ad is destroyed: a reward may come after the close.
                notifications = found->second;
            }
            // Called on the copy, outside the lock: a callback may then call Destroy or Load,
            // which take the same non-recursive mutex and would deadlock if it were still held.
            if (message.name == "closed" && notifications.closed) notifications.closed();
            if (message.name == "showFailed" && notifications.failedToShow) notifications.failedToShow(message.text);
            if (message.name == "rewarded" && notifications.rewarded)
                notifications.rewarded(message.text, message.number);
        }
    }
};

// The channel is opened first because the Java constructor takes its number as its only argument.
std::shared_ptr<JavaAdSdk> JavaAdSdk::Create(Engine::IJavaBridge& java) {
    auto waiting = std::make_shared<Waiting>();
    const std::int64_t channel =
        java.OpenChannel([waiting](const Engine::JavaMessage& message) { waiting->Deliver(message); });
    try {
        Engine::JavaObject side = java.NewObject(SideClass, "(J)V", {channel});
        return std::shared_ptr<JavaAdSdk>(new JavaAdSdk(java, std::move(waiting), channel, std::move(side)));
    } catch (...) {
        // When the Java object cannot be made, no JavaAdSdk exists whose destructor would close
        // the channel, so it is closed here before the exception goes on to the caller.
        java.CloseChannel(channel);
        throw;
    }
}

JavaAdSdk::JavaAdSdk(Engine::IJavaBridge& java, std::shared_ptr<Waiting> waiting, std::int64_t channel,
                     Engine::JavaObject side)
    : _java(java), _waiting(std::move(waiting)), _channel(channel), _side(std::move(side)) {}

// The body runs before the members are destroyed, so the channel closes while the Java object is
// still held.
JavaAdSdk::~JavaAdSdk() { _java.CloseChannel(_channel); }

// Only JavaException is caught here, and the caller gets no sign that the call failed.
void JavaAdSdk::CallVoid(const char* method, const char* signature, const Engine::JavaArguments& arguments) {
    try {
        _java.Call(_side.Id(), method, signature, arguments);
    } catch (const Engine::JavaException& exception) {
        Engine::Log::Warning(std::string("[Ads] La regie a refuse ") + method + " : " + exception.what());
    }
}

void JavaAdSdk::Initialize(std::function<void()> completed) {
    {
        std::lock_guard lock(_waiting->mutex);
        _waiting->initialized = std::move(completed);
    }
    CallVoid("initialize", "()V", {});
}

void JavaAdSdk::CreateBanner(const std::string& unitId, std::function<void(float)> loaded) {
    {
        std::lock_guard lock(_waiting->mutex);
        _waiting->bannerLoaded = std::move(loaded);
    }
    CallVoid("createBanner", "(Ljava/lang/String;)V", {unitId});
}

void JavaAdSdk::LoadBanner() { CallVoid("loadBanner", "()V", {}); }
void JavaAdSdk::ShowBanner() { CallVoid("showBanner", "()V", {}); }
void JavaAdSdk::HideBanner() { CallVoid("hideBanner", "()V", {}); }

void JavaAdSdk::Load(Format format, const std::string& unitId,
                     std::function<void(AdId, const std::string&)> completed) {
    // The atomic increment gives simultaneous loads from different threads different numbers,
    // starting at 1.
    const std::int64_t request = _waiting->nextRequest++;
    {
        std::lock_guard lock(_waiting->mutex);
        // Stored as a copy, so that the failure path below can still call its own.
        _waiting->loads[request] = completed;
    }
    try {
        _java.Call(_side.Id(), "load", "(JILjava/lang/String;)V", {request, static_cast<std::int32_t>(format), unitId});
    } catch (const Engine::JavaException& exception) {
        {
            std::lock_guard lock(_waiting->mutex);
            // Removed before answering, so a message that arrives later for this request finds
            // nothing to call.
            _waiting->loads.erase(request);
        }
        if (completed) completed(0, exception.what());
    }
}

// A Java exception counts as an ad that cannot be shown, so callers need no handling of their own.
bool JavaAdSdk::CanShow(AdId ad) {
    try {
        return std::get<bool>(_java.Call(_side.Id(), "canShow", "(J)Z", {ad}));
    } catch (const Engine::JavaException&) {
        return false;
    }
}

void JavaAdSdk::Show(AdId ad, ShowNotifications notifications) {
    {
        std::lock_guard lock(_waiting->mutex);
        // Replaces what an earlier Show of the same ad left, and keeps a copy in hand for the
        // failure path.
        _waiting->showings[ad] = notifications;
    }
    try {
        _java.Call(_side.Id(), "show", "(J)V", {ad});
    } catch (const Engine::JavaException& exception) {
        {
            std::lock_guard lock(_waiting->mutex);
            _waiting->showings.erase(ad);
        }
        if (notifications.failedToShow) notifications.failedToShow(exception.what());
    }
}

void JavaAdSdk::Destroy(AdId ad) {
    {
        std::lock_guard lock(_waiting->mutex);
        // The callbacks are forgotten before Java is asked to destroy the ad, so a notification
        // set off by the destruction reaches nobody.
        _waiting->showings.erase(ad);
    }
    CallVoid("destroy", "(J)V", {ad});
}

}  // namespace Tovrelune::Monetization::Ads

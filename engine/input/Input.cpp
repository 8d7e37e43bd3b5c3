// The unified pointer: raw events queue up and become the next frame's state at the frame's input
// step (a hook on the running application's frame loop), or at the first query of the frame when
// that comes first. Without an application, the first query of each frame (as Time counts them)
// takes them.
#include "engine/input/Input.h"

#include "engine/core/Application.h"
#include "engine/core/Subscription.h"
#include "engine/time/Time.h"

#include <array>
#include <mutex>

namespace Engine {

namespace {

enum class Source { None = 0, Touch = 1, Mouse = 2 };

struct RawEvent {
    Source source;
    PointerEventKind kind;
    int finger;
    glm::vec2 position;
};

struct State {
    std::mutex mutex;
    std::vector<RawEvent> queuedPointer;
    std::string queuedText;
    std::vector<Key> queuedKeys;

    std::uint64_t frame = ~std::uint64_t(0);
    std::vector<PointerEvent> events;
    // The frame's first press, judged against the interface as it stood when the press came in:
    // a button released in the same frame may close its panel before the room asks.
    std::optional<PointerPress> press;
    std::string typed;
    std::array<bool, 3> keys{};
    bool held = false;
    Source holder = Source::None;
    int finger = -1;
    glm::vec2 position{0.0f};
    std::function<bool(glm::vec2)> hitTest;
    bool textInputWanted = false;
    Application* hookedApplication = nullptr;
    Subscription hook;
};

State& Shared() {
    static State state;
    return state;
}

// Takes the queued events into this frame's state.
void Advance(State& s) {
    std::vector<RawEvent> raw;
    {
        std::lock_guard lock(s.mutex);
        raw.swap(s.queuedPointer);
        s.typed.swap(s.queuedText);
        s.queuedText.clear();
        s.keys = {};
        for (const Key key : s.queuedKeys) s.keys[static_cast<std::size_t>(key)] = true;
        s.queuedKeys.clear();
    }
    s.events.clear();
    for (const RawEvent& e : raw) {
        switch (e.kind) {
            case PointerEventKind::Down:
                if (s.held) continue;  // another finger, or the other device, while held
                s.held = true;
                s.holder = e.source;
                s.finger = e.finger;
                break;
            case PointerEventKind::Move:
                if (s.held && (e.source != s.holder || e.finger != s.finger)) continue;
                if (!s.held && e.source == Source::Touch) continue;  // a finger that is not the pointer
                break;
            case PointerEventKind::Up:
                if (!s.held || e.source != s.holder || e.finger != s.finger) continue;
                s.held = false;
                s.holder = Source::None;
                break;
        }
        s.position = e.position;
        s.events.push_back(PointerEvent{e.kind, e.position});
    }
    s.press.reset();
    for (const PointerEvent& e : s.events) {
        if (e.kind != PointerEventKind::Down) continue;
        s.press = PointerPress{e.position, s.hitTest && s.hitTest(e.position)};
        break;
    }
}

// Advances once per frame, whoever asks first: the frame's input hook or a query made during the frame.
void AdvanceForFrame(State& s) {
    const std::uint64_t frame = Time::FrameCount();
    if (s.frame == frame) return;
    s.frame = frame;
    Advance(s);
}

// Hooks the frame step of the running application, once per application.
Application* EnsureHooked(State& s) {
    Application* application = Application::Current();
    if (application == nullptr) return nullptr;
    if (s.hookedApplication != application || !s.hook.IsActive()) {
        // A new application: what the previous one's last frame read is stale, and its frame
        // numbers start again.
        s.events.clear();
        s.press.reset();
        s.typed.clear();
        s.keys = {};
        s.frame = ~std::uint64_t(0);
        s.hookedApplication = application;
        s.hook = application->Phase(FramePhase::Input).Subscribe([] { AdvanceForFrame(Shared()); });
    }
    return application;
}

State& Current() {
    State& s = Shared();
    Application* application = EnsureHooked(s);
    if (application == nullptr) {
        AdvanceForFrame(s);
    } else if (application->IsInFrame()) {
        AdvanceForFrame(s);  // between frames the queue waits for the next frame
    }
    return s;
}

void Queue(RawEvent event) {
    State& s = Shared();
    EnsureHooked(s);
    std::lock_guard lock(s.mutex);
    s.queuedPointer.push_back(event);
}

}  // namespace

std::optional<PointerPress> Input::Press() { return Current().press; }

bool Input::PointerDownThisFrame() {
    for (const PointerEvent& e : Current().events) {
        if (e.kind == PointerEventKind::Down) return true;
    }
    return false;
}

bool Input::PointerUpThisFrame() {
    for (const PointerEvent& e : Current().events) {
        if (e.kind == PointerEventKind::Up) return true;
    }
    return false;
}

bool Input::PointerHeld() { return Current().held; }
glm::vec2 Input::PointerPosition() { return Current().position; }
const std::vector<PointerEvent>& Input::PointerEvents() { return Current().events; }

bool Input::IsPointerOverInterface() {
    State& s = Current();
    if (!s.hitTest) return false;
    if (const auto press = Press()) return press->overInterface;
    return s.hitTest(s.position);
}

void Input::SetInterfaceHitTest(std::function<bool(glm::vec2)> test) { Shared().hitTest = std::move(test); }

const std::string& Input::TypedText() { return Current().typed; }
bool Input::KeyDownThisFrame(Key key) { return Current().keys[static_cast<std::size_t>(key)]; }

bool Input::TextInputWanted() noexcept { return Shared().textInputWanted; }
void Input::SetTextInputWanted(bool wanted) noexcept { Shared().textInputWanted = wanted; }

void Input::InjectTouch(PointerEventKind kind, int fingerId, glm::vec2 position) {
    Queue(RawEvent{Source::Touch, kind, fingerId, position});
}

void Input::InjectMouse(PointerEventKind kind, glm::vec2 position) {
    Queue(RawEvent{Source::Mouse, kind, 0, position});
}

void Input::InjectText(std::string_view utf8) {
    State& s = Shared();
    EnsureHooked(s);
    std::lock_guard lock(s.mutex);
    s.queuedText.append(utf8);
}

void Input::InjectKey(Key key) {
    State& s = Shared();
    EnsureHooked(s);
    std::lock_guard lock(s.mutex);
    s.queuedKeys.push_back(key);
}

void Input::InjectTap(glm::vec2 position) {
    InjectMouse(PointerEventKind::Down, position);
    InjectMouse(PointerEventKind::Up, position);
}

void Input::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.queuedPointer.clear();
    s.queuedText.clear();
    s.queuedKeys.clear();
    s.frame = ~std::uint64_t(0);
    s.events.clear();
    s.press.reset();
    s.typed.clear();
    s.keys = {};
    s.held = false;
    s.holder = Source::None;
    s.finger = -1;
    s.textInputWanted = false;
}

}  // namespace Engine

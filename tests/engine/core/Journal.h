// A component that writes every life-cycle callback it receives into a shared journal.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace EngineTests {

using Journal = std::vector<std::string>;

// Each callback adds "label.Callback" to the journal and then runs its hook if one is set, which
// lets a test act from inside that callback.
class Recorder : public Engine::Component {
public:
    // Only the journal's address is kept, so the journal has to outlive the recorder, its
    // OnDestroy included.
    Recorder(Journal& journal, std::string label) : _journal(&journal), _label(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { _journal->push_back(_label + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { _journal->push_back(_label + ".Quit"); }

    const std::string& Label() const { return _label; }

private:
    // The entry is written before the hook runs, so whatever the hook causes comes after it in the
    // journal, and a hook that throws still leaves its entry.
    void Note(const char* callback, const std::function<void(Recorder&)>& hook) {
        _journal->push_back(_label + "." + callback);
        if (hook) hook(*this);
    }

    Journal* _journal;
    std::string _label;
};

// Keeps only the entries that start with one of the labels' prefixes ("a." ...).
inline Journal Only(const Journal& journal, const std::string& callback) {
    Journal kept;
    for (const auto& entry : journal) {
        // Matches the end of the entry: for "a.Update" and ".Update" the comparison starts at 8 -
        // 7 = 1. The size test comes first because a shorter entry would make that subtraction
        // wrap around. The leading dot keeps "a.LateUpdate" out.
        if (entry.size() > callback.size() &&
            entry.compare(entry.size() - callback.size(), callback.size(), callback) == 0) {
            kept.push_back(entry);
        }
    }
    return kept;
}

}  // namespace EngineTests

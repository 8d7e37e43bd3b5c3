// The one writer of the save file. The services that keep part of the save are registered with it
// (each an ISavedPart); a change that must not wait asks for a save, and however many ask during a
// frame, the file is written once, at the end of that frame. It also writes on a timer, on pause
// and on quit. The bootstrap loads the record through it at start-up and tells it when every part
// holds its values and when the catch-up is done; nothing is written before (see Request).
#pragma once

#include "foundations/save/SaveData.h"
#include "foundations/save/SaveSystem.h"
#include "gameplay/services/ISavedPart.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace Tovrelune::Gameplay {

class GameSave : public Engine::Component {
public:
    using SaveData = Foundations::Save::SaveData;

    // Editor-set. The components that keep part of the record, each an ISavedPart (any other is
    // skipped); they read their values in this order and write them in it.
    std::vector<Engine::Ref<Engine::Component>> parts;
    // Real seconds between autosaves, >= 5 (less counts as 5): a phone may kill the game unannounced.
    float autoSaveSeconds = 30.0f;
    // The save's files: the engine's persistent data folder unless another is set, and the salt of
    // their signatures. Set before the first frame.
    Foundations::Save::SaveSystem files;

    // The record, or null before start-up has read it. Its parts' values are refreshed at each save.
    const SaveData* Record() const { return _record ? &*_record : nullptr; }
    SaveData* Record() { return _record ? &*_record : nullptr; }

    // Start-up: the file (or its backup) becomes the record; false when neither could be read, the
    // record then being a default one. Either way nothing is written until Opened.
    bool Load();
    // A default record in place of the current one, for a new game that replaces the old.
    SaveData& Renew();
    // Every part takes its values from the record.
    void ReadParts(SaveOrigin origin);
    // Every part writes its values into `save`.
    void WriteParts(SaveData& save) const;
    // The record's last-seen time is now, with whether the clock was trusted and the device's clock.
    void Stamp();

    // Every part holds the record's values: a save asked for from now on is kept, even before the
    // catch-up (an option chosen while the time probe runs).
    void Opened();
    // The catch-up is done: what was asked meanwhile is written now, and the autosave starts.
    void Ready();
    bool IsReady() const { return _ready; }

    // A save at the end of this frame. Before Ready, once Opened, the request is kept: written as
    // soon as start-up is done, or, if the game is paused or closed first, written with the
    // creature and its last-seen time as loaded.
    void Request();
    bool Requested() const { return _requested; }
    // The record written at once (a life-cycle transition); refused before Ready like Request.
    void WriteNow();
    // WriteNow for a new game that replaces the old one on the disk, leaving no backup of the old.
    void WriteAnew();

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    double AutoSaveInterval() const;
    void Write(bool anew);
    // A save asked for before Ready, written when the game is paused or closed then.
    void WriteHeld();
    void Close();

    std::optional<SaveData> _record;
    double _nextAutoSave = 0.0;
    bool _opened = false;
    bool _ready = false;
    bool _requested = false;
};

}  // namespace Tovrelune::Gameplay

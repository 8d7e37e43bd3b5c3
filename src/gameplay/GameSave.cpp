// The save's requests gathered into one write per frame, the autosave, pause and quit.
#include "gameplay/GameSave.h"

#include "foundations/clock/GameClock.h"

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

namespace {

using Foundations::Clock::GameClock;

constexpr float MinimumAutoSaveSeconds = 5.0f;

}  // namespace

double GameSave::AutoSaveInterval() const { return std::max(MinimumAutoSaveSeconds, autoSaveSeconds); }

bool GameSave::Load() {
    SaveData loaded;
    const bool found = files.TryLoad(loaded);
    _record = std::move(loaded);
    return found;
}

GameSave::SaveData& GameSave::Renew() { return _record.emplace(); }

void GameSave::ReadParts(SaveOrigin origin) {
    if (!_record) return;
    for (const Engine::Ref<Engine::Component>& part : parts) {
        if (ISavedPart* saved = dynamic_cast<ISavedPart*>(part.Get())) saved->ReadFrom(*_record, origin);
    }
}

void GameSave::WriteParts(SaveData& save) const {
    for (const Engine::Ref<Engine::Component>& part : parts) {
        if (const ISavedPart* saved = dynamic_cast<const ISavedPart*>(part.Get())) saved->WriteTo(save);
    }
}

void GameSave::Stamp() {
    if (!_record) return;
    const GameClock* clock = GameClock::Instance();
    _record->SetLastSeenUtc(GameClock::Now());
    _record->lastSeenTrusted = clock != nullptr && clock->IsTrusted();
    _record->SetLastSeenDeviceUtc(Engine::Clock::UtcNow());
}

void GameSave::Opened() { _opened = _record.has_value(); }

void GameSave::Ready() {
    if (!_record) return;
    _opened = true;
    _ready = true;
    if (_requested) Write(false);
    _nextAutoSave = Engine::Time::RealTimeSinceStartup() + AutoSaveInterval();
}

void GameSave::Request() {
    // Before start-up has handed the parts their values, the record would only overwrite them.
    if (_opened) _requested = true;
}

void GameSave::WriteNow() { Write(false); }
void GameSave::WriteAnew() { Write(true); }

void GameSave::LateUpdate() {
    if (!_ready) return;
    const double now = Engine::Time::RealTimeSinceStartup();
    const bool due = now >= _nextAutoSave;
    if (!due && !_requested) return;
    Write(false);
    if (due) _nextAutoSave = now + AutoSaveInterval();
}

void GameSave::OnApplicationPause(bool paused) {
    // Only a fresh start simulates an absence: coming back from a pause catches nothing up.
    if (paused) Close();
}

void GameSave::OnApplicationQuit() { Close(); }

void GameSave::Close() {
    if (_ready) {
        Write(false);
    } else {
        WriteHeld();
    }
}

void GameSave::Write(bool anew) {
    if (!_record) return;
    if (!_ready) {
        // Not caught up yet: the request is kept, and honoured once ready or when the game closes.
        Request();
        return;
    }
    _requested = false;
    WriteParts(*_record);
    Stamp();
    if (anew) {
        files.SaveAnew(*_record);
    } else {
        files.Save(*_record);
    }
}

void GameSave::WriteHeld() {
    if (!_record || !_opened || _ready || !_requested) return;
    // The creature and its stamp stay as they were loaded, so the next start still simulates the
    // whole absence; only what the player changed meanwhile is kept.
    SaveData held = *_record;
    WriteParts(held);
    files.Save(held);
}

}  // namespace Tovrelune::Gameplay

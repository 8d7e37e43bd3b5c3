// What one save costs: JSON, signature, and the durable write on this disk (two flushes and a rename).
// Run from a folder on the disk to measure: bench_save --benchmark_repetitions=15 --benchmark_report_aggregates_only
#include "foundations/save/SaveJson.h"
#include "foundations/save/SaveSettings.h"
#include "foundations/save/SaveSystem.h"
#include "foundations/save/SignedSaveText.h"

#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace Tovrelune::Foundations::Save;
using namespace Tovrelune::Core::Creature;

namespace {

// A game some weeks in: a named adult, a dozen items, thirty forms found, five eggs put aside.
SaveData TypicalGame() {
    SaveData data;
    data.lastSeenUtc = "2026-12-22T10:07:00.1234567Z";
    CreatureState state;
    state.speciesId = "braise-adulte";
    state.nickname = "Pépite";
    state.statValues = {41.3f, 37.25f, 44.8f, 29.1f, 92.6f, 63.4f};
    state.stage = EvolutionStage::Adult;
    state.genetics = {1.08f, 0.92f, 0.62f, 1.1f, 0.05f, 4};
    state.ageHours = 101.2537;
    state.stageHours = 20.77;
    state.careScore = 61.7f;
    state.prestige = 48.2f;
    data.creature = state;
    data.softCurrency = 1250;
    data.rewardedDay = "2026-12-22";
    // Ids and counts are filled in step, so the same index in both lists describes one item:
    // "objet-0" goes with 1 and "objet-11" with 12. A push to one list without the other would
    // shift the pairs.
    for (int i = 0; i < 12; ++i) {
        data.inventoryIds.push_back("objet-" + std::to_string(i));
        data.inventoryCounts.push_back(i + 1);
    }
    for (int i = 0; i < 30; ++i) data.unlockedForms.push_back("forme-" + std::to_string(i));
    for (int i = 0; i < 5; ++i) {
        StoredEgg egg;
        egg.genetics.generation = i + 1;
        // The two honours are combined as flags, and the number beside them runs from 0 to 4 while
        // the generation runs from 1 to 5, so the five eggs differ from one another.
        egg.pedigree = {EggHonour::Learned | EggHonour::Cherished, i};
        egg.laidUtc = "2026-12-20T08:00:00.0000000Z";
        data.storedEggs.push_back(egg);
    }
    return data;
}

// Owns a scratch folder for one benchmark run and removes it with all its contents on leaving
// scope. It sits under the current directory, so the disk measured is the one the program is run
// from, and the process id keeps runs going on at the same time apart.
class SaveFolder {
public:
    SaveFolder() : _path(std::filesystem::current_path() / ("tovrelune-save-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
        files.SetFolder(_path);
    }
    ~SaveFolder() { std::filesystem::remove_all(_path); }

    // Declared before _path, so it is built first and cannot take the folder as a constructor
    // argument; the constructor body sets it once _path exists.
    SaveSystem files;

private:
    std::filesystem::path _path;
};

void DurableSaveOfATypicalGame(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(true);
    SaveFolder folder;
    SaveData data = TypicalGame();
    for (auto _ : state) folder.files.Save(data);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.files.Folder() / "creature.sav"));
}
// Wall time, because CPU time would leave out the wait for the disk.
BENCHMARK(DurableSaveOfATypicalGame)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadOfATypicalGame(benchmark::State& state) {
    SaveFolder folder;
    SaveData data = TypicalGame();
    folder.files.Save(data);
    folder.files.Save(data);
    for (auto _ : state) {
        // A new object for each pass, so no load starts from the previous one's contents; building
        // and destroying it is part of the time.
        SaveData loaded;
        benchmark::DoNotOptimize(folder.files.TryLoad(loaded));
    }
}
BENCHMARK(LoadOfATypicalGame)->Unit(benchmark::kMicrosecond);

void JsonOfATypicalGame(benchmark::State& state) {
    const SaveData data = TypicalGame();
    for (auto _ : state) benchmark::DoNotOptimize(SaveJson::Write(data));
}
BENCHMARK(JsonOfATypicalGame)->Unit(benchmark::kMicrosecond);

void SignatureOfATypicalGame(benchmark::State& state) {
    // The JSON and the salt are prepared before the loop, so only Compose is timed.
    const std::string json = SaveJson::Write(TypicalGame());
    const std::string salt = SaveSettings{}.signatureSalt;
    for (auto _ : state) benchmark::DoNotOptimize(SignedSaveText::Compose(json, salt));
}
BENCHMARK(SignatureOfATypicalGame)->Unit(benchmark::kMicrosecond);

}  // namespace

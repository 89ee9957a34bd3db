// One saving set of the progress record (serialise the whole record + store it) and the commit
// at its frame's end, in memory and into a real SQLite save file in a temporary folder, against a
// bare in-memory store set of a text of the same size, measured in the same run: read the first
// two over the third.

#include "BenchSupport.h"

#include "platform/KeyValueStore.h"
#include "platform/Prefs.h"
#include "progression/Progress.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tressel;

// A played-in record: a few unlocked tools make it a little longer than the defaults.
void Prepare(KeyValueStore& store) {
    Prefs::install(&store);
    Progress::ResetInstance();
    Progress& p = Progress::Instance();
    p.UnlockedHandGlove() = {2, 4};
    p.UnlockedApron() = {3};
    p.SetCurrentLevel(57);
}

void BM_ProgressSavingSet(benchmark::State& state) {
    MemoryKeyValueStore store;
    Prepare(store);
    Progress& p = Progress::Instance();
    int i = 0;
    for (auto _ : state) {
        p.SetCurrency(++i);
        // The frame's end: without it a file store only keeps the set in memory.
        Prefs::commit();
        benchmark::ClobberMemory();
    }
    state.counters["record_bytes"] = static_cast<double>(store.getString("progress").size());
    Progress::ResetInstance();
    Prefs::install(nullptr);
}
BENCHMARK(BM_ProgressSavingSet);

void BM_ProgressSavingSetToSaveFile(benchmark::State& state) {
    bench::QuietLog quiet;
    bench::ScratchDir dir("saving-set");
    SqliteKeyValueStore store(dir.file("save.db"));
    Prepare(store);
    Progress& p = Progress::Instance();
    int i = 0;
    for (auto _ : state) {
        p.SetCurrency(++i);
        // The frame's end: without it a file store only keeps the set in memory.
        Prefs::commit();
        benchmark::ClobberMemory();
    }
    state.counters["record_bytes"] = static_cast<double>(store.getString("progress").size());
    state.counters["failed_commits"] = store.writeStatus().failedCommits;
    Progress::ResetInstance();
    Prefs::install(nullptr);
}
BENCHMARK(BM_ProgressSavingSetToSaveFile)->UseRealTime();

void BM_BareStoreSetOfSameSize(benchmark::State& state) {
    MemoryKeyValueStore store;
    Prepare(store);
    const std::string text = Progress::Instance().Data().ToJson();
    Progress::ResetInstance();
    Prefs::install(nullptr);
    for (auto _ : state) {
        // A fresh copy each time, as the saving set hands over a freshly built text.
        store.setString("progress", text);
        benchmark::ClobberMemory();
    }
    state.counters["record_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BareStoreSetOfSameSize);

} // namespace

// ---- a saving frame: the sets of one frame and the frame-end commit ----
//
// The same frame (the level wrap's sets and a coin change, then the commit at the frame end) on a
// real SQLite file and on the in-memory store, alternately in one run. Counters: game-thread time
// per frame at the 50th and 99.9th percentiles for each, and the file's p50 over memory's.
// Goal on the file: p50 <= 40 us, p99.9 <= 1 ms.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    return v[i];
}

double SavingFrame(KeyValueStore& store, int i) {
    Prefs::install(&store);
    Progress& p = Progress::Instance();
    const auto start = std::chrono::steady_clock::now();
    p.SetCurrentLevel(1 + i % 105);
    p.SetLastLevelOfCharacterSpawn(-1);
    p.SetLevelMultiplier(i / 105);
    p.SetCurrency(i);
    Prefs::commit();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void BM_SavingFrameFileAgainstMemory(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tressel-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<double> file, memory;
    int failedCommits = 0, deferredCommits = 0;
    {
        SqliteKeyValueStore sqlite((dir / "save.db").string());
        MemoryKeyValueStore mem;
        // Both hold a played-in record; each has its own Progress, as two runs would.
        Prefs::install(&sqlite);
        Progress::ResetInstance();
        Progress::Instance().SetCurrentLevel(57);
        Prefs::commit();
        int i = 0;
        for (auto _ : state) {
            ++i;
            Progress::ResetInstance();
            memory.push_back(SavingFrame(mem, i));
            Progress::ResetInstance();
            file.push_back(SavingFrame(sqlite, i));
        }
        Progress::ResetInstance();
        Prefs::install(nullptr);
        failedCommits = sqlite.writeStatus().failedCommits;
        deferredCommits = sqlite.writeStatus().deferredCommits;
    }
    fs::remove_all(dir);
    state.counters["file_p50_us"] = Percentile(file, 0.5);
    state.counters["file_p999_us"] = Percentile(file, 0.999);
    state.counters["memory_p50_us"] = Percentile(memory, 0.5);
    state.counters["memory_p999_us"] = Percentile(memory, 0.999);
    state.counters["failed"] = failedCommits;
    state.counters["deferred"] = deferredCommits;
    state.counters["file_over_memory_p50"] = Percentile(file, 0.5) / std::max(Percentile(memory, 0.5), 1e-9);
}
BENCHMARK(BM_SavingFrameFileAgainstMemory)->Iterations(20000);

} // namespace

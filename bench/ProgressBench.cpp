// One saving set of the progress record (serialise the whole record + store it), in memory and
// into a real SQLite save file in a temporary folder, against a bare in-memory store set of a
// text of the same size, measured in the same run: read the first two over the third.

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
        benchmark::ClobberMemory();
    }
    state.counters["record_bytes"] = static_cast<double>(store.getString("progress").size());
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

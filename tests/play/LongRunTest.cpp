// A long run holds what a short one holds: every customer's objects, components, delayed calls and
// histories go when the customer does, so memory stays flat in the number of levels.
#include "phases/PlayPhasesControl.h"
#include "phases/PlayPhasesUi.h"
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tressel {
namespace {

struct Footprint {
    std::size_t objects = 0, components = 0, live = 0, sequences = 0;
};

std::size_t treeSize(const GameObject* o) {
    std::size_t n = o ? 1 : 0;
    if (o)
        for (const GameObject* c : o->children()) n += treeSize(c);
    return n;
}

std::size_t customerObjects(const Engine& engine) {
    std::size_t n = 0;
    if (const auto* phases = engine.findObjectOfType<PlayPhasesControl>(true)) {
        n += treeSize(phases->CURR_HAIR.get());
        if (phases->mPlayPhasesUi && phases->mPlayPhasesUi->content_step)
            n += treeSize(phases->mPlayPhasesUi->content_step) - 1;
    }
    return n;
}

TEST(LongRun, LaterVisitsLeaveNoMoreBehindThanEarlierOnes) {
    LogCapture quiet;
    // As the program runs: the transcript kept nowhere.
    struct NoLines {
        NoLines() { Services::transcript().setKeepLines(false); }
        ~NoLines() { Services::transcript().setKeepLines(true); }
    } noLines;
    GameRunner runner(GameRunner::Options::seeded(1, {}, "ready"));
    runner.boot();
    Engine& engine = runner.engine();
    // The footprint at the end of each regular visit back in the hub, from the second day on
    // (the first days bring screens the game shows once).
    std::vector<std::pair<int, Footprint>> atHub;
    AutoPlayer player(runner, {40, true});
    ASSERT_TRUE(player.run([&](const AutoPlayer::Visit& v) {
        if (v.vip || v.endedIn != "Hub" || v.level < 8) return;
        // The last customer's hair and progress tabs stay until the next customer replaces them;
        // how many objects they hold depends on that customer (the cut, a style picked in
        // colouring reloads the hair with its trimming meshes, the services asked for).
        const std::size_t customer = customerObjects(engine);
        atHub.push_back({v.level, {engine.objectCount() - customer, engine.componentCount(),
                                   ObjectRegistry::liveCount() - customer, engine.scheduler().runningSequences()}});
    })) << player.error();
    ASSERT_GE(atHub.size(), 10u);
    // Customers differ in what they wear, so the counts vary a little; a leak makes the later
    // visits hold more than any earlier one did.
    const std::size_t half = atHub.size() / 2;
    Footprint early, late;
    for (std::size_t i = 0; i < atHub.size(); ++i) {
        Footprint& f = i < half ? early : late;
        const Footprint& g = atHub[i].second;
        f = {std::max(f.objects, g.objects), std::max(f.components, g.components), std::max(f.live, g.live),
             std::max(f.sequences, g.sequences)};
    }
    EXPECT_LE(late.objects, early.objects) << "levels " << atHub[half].first << " to " << atHub.back().first;
    EXPECT_LE(late.components, early.components);
    EXPECT_LE(late.live, early.live);
    EXPECT_LE(late.sequences, early.sequences);
    EXPECT_EQ(player.visitCount(), 40 + player.vipVisitCount());
}

} // namespace
} // namespace tressel

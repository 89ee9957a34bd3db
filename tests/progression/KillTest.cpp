// A player's process killed at any moment: the save opens, reads cleanly and is never behind
// what the last finished frame had.
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "flow/GameFlow.h"
#include "phases/PlayPhasesControl.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/ScoringUi.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tressel {
namespace {

namespace fs = std::filesystem;

// Passes everything to the file store and, after each commit that stored a new record, tells
// the parent (one line a record).
class ReportingStore : public KeyValueStore {
public:
    // Keeps only a reference, so the inner store must outlive this one.
    ReportingStore(KeyValueStore& inner, int fd) : inner_(inner), fd_(fd) {}
    bool hasKey(const std::string& key) const override { return inner_.hasKey(key); }
    std::optional<Value> get(const std::string& key) const override { return inner_.get(key); }
    void set(const std::string& key, Value value) override { inner_.set(key, std::move(value)); }
    void deleteKey(const std::string& key) override { inner_.deleteKey(key); }
    void deleteAll() override { inner_.deleteAll(); }
    std::map<std::string, Value> all() const override { return inner_.all(); }
    std::optional<std::string> storedBytes(const std::string& key) const override { return inner_.storedBytes(key); }
    // Reports only after the inner commit has succeeded, so the parent never hears of a record
    // that was not committed. A kill between the two steps leaves the file ahead of the pipe,
    // which is why the test asks for "not behind" rather than "equal".
    bool commit() override {
        if (!inner_.commit()) return false;
        std::string now = inner_.getString("progress");
        // Commits that leave the progress record unchanged send nothing, so the parent counts
        // distinct successive records.
        if (now != reported_) {
            reported_ = now;
            now += '\n';
            // A write to a pipe may take fewer bytes than offered, so the rest is sent in further
            // rounds. The newline added above marks the record as complete.
            for (std::size_t done = 0; done < now.size();) {
                const ssize_t n = write(fd_, now.data() + done, now.size() - done);
                if (n <= 0) _exit(3);
                done += static_cast<std::size_t>(n);
            }
        }
        return true;
    }

private:
    KeyValueStore& inner_;
    int fd_;
    std::string reported_;
};

// Runs in the forked child and must not return, or the child would carry on with the parent's
// tests. The reporting store is installed before Progress is reset and the game boots, so that
// their commits pass through it. The 1000 levels are meant to outlast the wait for the kill.
[[noreturn]] void Play(const std::string& path, std::uint64_t seed, int fd) {
    Log::setSink([](LogLevel, std::string_view) {});
    GameRunner runner(GameRunner::Options::seeded(seed, path, "ready"));
    ReportingStore reporting(runner.store(), fd);
    Prefs::install(&reporting);
    Progress::ResetInstance();
    runner.boot();
    AutoPlayer player(runner, {1000, true});
    player.run();
    _exit(0);
}

// The level is compared together with its pass count: after the wrap level 1 follows level 105,
// and comparing currentLevel alone would call that a step back. Currency is left out, since
// purchases lower it.
bool NotBehind(const ProgressData& now, const ProgressData& then) {
    return ProgressUtils::RunningLevel(now.currentLevel, now.level_multiplier) >=
               ProgressUtils::RunningLevel(then.currentLevel, then.level_multiplier) &&
           now.currentVipLevel >= then.currentVipLevel && now.interiorLevel >= then.interiorLevel &&
           now.wallLevel >= then.wallLevel && now.floorLevel >= then.floorLevel &&
           now.handGloveLevel >= then.handGloveLevel && now.apronLevel >= then.apronLevel &&
           now.sprinklerLevel >= then.sprinklerLevel && now.unlocked_handGlove.size() >= then.unlocked_handGlove.size() &&
           now.unlocked_apron.size() >= then.unlocked_apron.size() &&
           now.unlocked_sprinkler.size() >= then.unlocked_sprinkler.size();
}

// All sixteen rounds go on with the same save, each child starting from what the previous kill
// left. The parent compares the file with the last complete record that came through the pipe.
TEST(Kill, ASaveKilledAtAnyPointOpensCleanAndIsNotBehindTheLastFinishedFrame) {
    const fs::path dir = fs::temp_directory_path() / ("tressel-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    {
        // Close to the end of the table, so the kills fall around the wrap to level 1 too.
        SqliteKeyValueStore store(path);
        // This store is gone at the end of the block, before the first fork, because an SQLite
        // connection must not be carried into a child process.
        ProgressData d;
        d.currentLevel = 103;
        d.last_levelof_character_spawn = 102;
        store.setString("progress", d.ToJson());
    }
    // The child inherits this, so writing to a closed pipe returns an error and ends in exit code
    // 3 instead of a signal, which would look like the kill.
    signal(SIGPIPE, SIG_IGN);

    int wraps = 0;
    // Lives across the rounds: if a child is killed before it completes a record, the save is
    // still held to the last record of an earlier round.
    ProgressData last;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Play(path, static_cast<std::uint64_t>(round + 1), fds[1]);
        }
        // The parent must give up its own copy of the write end. Otherwise the pipe would never
        // report its end, and the draining loop below would wait forever.
        close(fds[1]);
        // Records to wait for before the kill: a few, then more, so some kills come mid-level
        // and some after several levels.
        const int wanted = 1 + (round * 7) % 23;
        std::string received;
        int lines = 0;
        char buf[4096];
        while (lines < wanted) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            // The pipe ends early if the child exits by itself; its status is judged after the
            // wait.
            if (n <= 0) break;
            for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n' ? 1 : 0;
            received.append(buf, static_cast<std::size_t>(n));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone, so the pipe can be read to its end and nobody is
        // writing to the save when it is opened.
        waitpid(child, &status, 0);
        // What the child finished before it died.
        for (;;) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            received.append(buf, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        // Death by the signal is expected, and so is exit code 0 from a child that ended its play
        // before the kill arrived.
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the child failed on its own";

        // Only text closed by a newline counts. A record cut off by the kill stays out, as it
        // cannot be parsed.
        std::vector<std::string> records;
        for (std::size_t at = 0, nl; (nl = received.find('\n', at)) != std::string::npos; at = nl + 1)
            records.push_back(received.substr(at, nl - at));
        if (!records.empty()) last = ProgressData::FromJson(records.back()).data;

        LogCapture logs;
        // Opened read-only, because the check only looks and the next child goes on from this
        // file.
        const SqliteKeyValueStore reader(path, SqliteKeyValueStore::Access::ReadOnly);
        ASSERT_TRUE(reader.readable()) << reader.problem();
        const std::string stored = reader.getString("progress");
        const auto loaded = ProgressData::FromJson(stored);
        EXPECT_TRUE(loaded.problems.empty()) << stored;
        EXPECT_FALSE(reader.hasKey("progress.corrupt")) << "nothing was ever damaged";
        EXPECT_TRUE(NotBehind(loaded.data, last)) << "stored " << stored << "\nlast finished frame had "
                                                  << last.ToJson();
        for (std::size_t i = 1; i < records.size(); ++i) {
            const auto a = ProgressData::FromJson(records[i - 1]).data;
            const auto b = ProgressData::FromJson(records[i]).data;
            // Counts wraps between neighbouring records of one round; one that falls between two
            // rounds is not counted.
            wraps += b.level_multiplier > a.level_multiplier ? 1 : 0;
            // The wrap is stored whole: never level 1 with the old pass count or spawn mark.
            if (b.currentLevel == 1 && a.currentLevel == 105) {
                EXPECT_EQ(b.level_multiplier, a.level_multiplier + 1);
                EXPECT_EQ(b.last_levelof_character_spawn, -1);
            }
        }
        EXPECT_FALSE(fs::exists(path + ".damaged"));
    }
    // From level 103 the wrap is three finished levels away. Without this check the wrap
    // assertions above could pass without ever having run.
    EXPECT_GE(wraps, 1) << "the kills came around the wrap";
    fs::remove_all(dir);
}


// Plays level 4 to its scoring screen on the save file and, once the screen knows its coins (in
// flight, or landed), tells the parent the coins before the level and the screen's amount, then
// waits to be killed.
[[noreturn]] void PlayToScoring(const std::string& path, bool landed, int fd) {
    // Each way of giving up has its own exit code, which the parent prints: 3 for a failed write,
    // 4 for a missing object, 5 for the wrong reward phase and 6 when 600 frames pass without the
    // wanted moment.
    Log::setSink([](LogLevel, std::string_view) {});
    GameRunner runner(GameRunner::Options::seeded(4, path, "ready"));
    Progress::Instance().SetCurrentLevel(4);
    Progress::Instance().SetCurrency(100);
    runner.boot();
    Engine& e = runner.engine();
    for (int i = 0; i < 10 && !e.findObjectOfType<GameFlow>(); ++i) runner.step();
    runner.run(2);
    auto* phases = e.findObjectOfType<PlayPhasesControl>(true);
    auto* rewards = e.findObjectOfType<RewardPhasesControl>(true);
    auto* scoring = e.findObjectOfType<ScoringUi>(true);
    if (!phases || !rewards || !scoring) _exit(4);
    const int before = Progress::Instance().Currency();
    e.findObjectOfType<GameFlow>()->_SwitchState(GameState::Play);
    // Ends the phases directly, without playing them. PlayPhase has seven values, so eight rounds
    // are enough, and the guard stops a phase that never ends.
    for (int guard = 0; guard < 8 && phases->CurrentPhase(); ++guard) phases->_OnPhaseFinished();
    if (rewards->CurrentPhase() != RewardPhase::Celebration) _exit(5);
    rewards->_OnPhaseComplete();
    for (int frame = 0; frame < 600; ++frame) {
        runner.step();
        // The balance moves only when the coins are paid. With landed false the loop stops at a
        // known amount and an unchanged balance, with landed true at a changed one.
        const bool paid = Progress::Instance().Currency() != before;
        if (scoring->winAmount > 0 && paid == landed) {
            const std::string line = std::to_string(before) + " " + std::to_string(scoring->winAmount) + "\n";
            if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
            // A handled signal makes pause return, hence the loop. The child stays at this moment
            // until SIGKILL, which runs no destructors, so nothing more is saved on the way out.
            for (;;) pause();
        }
    }
    _exit(6);
}

// Kills one child before the payment and one after it, then starts the game again on the same
// save. Both must end with the same balance: with 100 coins before and a win of 40, that is 140,
// neither 100 nor 180.
TEST(Kill, DuringOrAfterTheScoringCoinFlightThePlayerHasTheLevelsCoinsOnceAtTheNextStart) {
    for (bool landed : {false, true}) {
        SCOPED_TRACE(landed ? "killed after the coins landed" : "killed while the coins fly");
        const fs::path dir = fs::temp_directory_path() / ("tressel-kill-scoring-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / "save.db").string();
        signal(SIGPIPE, SIG_IGN);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayToScoring(path, landed, fds[1]);
        }
        close(fds[1]);
        std::string received;
        char buf[256];
        while (received.find('\n') == std::string::npos) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            received.append(buf, static_cast<std::size_t>(n));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        // Stricter than the test above: this child should be waiting for the kill, so any exit of
        // its own, whatever the code, means the moment was not reached.
        ASSERT_FALSE(WIFEXITED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
        int before = 0, win = 0;
        ASSERT_EQ(std::sscanf(received.c_str(), "%d %d", &before, &win), 2) << received;
        ASSERT_GT(win, 0);
        {
            // The block ends this game before the third one opens the same save.
            GameRunner again(GameRunner::Options::seeded(5, path, "ready"));
            again.boot();
            again.run(30);
            EXPECT_EQ(Progress::Instance().CurrentLevel(), 5) << "the level was raised before the kill";
            EXPECT_EQ(Progress::Instance().Currency(), before + win) << "the level's coins, once";
        }
        // And once only: a further start pays nothing more.
        GameRunner third(GameRunner::Options::seeded(6, path, "ready"));
        third.boot();
        third.run(30);
        EXPECT_EQ(Progress::Instance().Currency(), before + win);
        fs::remove_all(dir);
    }
}

} // namespace
} // namespace tressel

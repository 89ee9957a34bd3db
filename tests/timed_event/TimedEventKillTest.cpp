// A player's process killed while the collected award is still on screen: the next start on the
// same save has granted it exactly once and goes on with the next award.
#include "TimedEventFixture.h"

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace tressel {
namespace {

namespace fs = std::filesystem;

// Plays the first event to its collection on the save file, tells the parent once the tap has
// granted the award, and keeps stepping slowly through the collect wait until it is killed.
[[noreturn]] void PlayUntilKilled(const std::string& path, int fd) {
    Log::setSink([](LogLevel, std::string_view) {});
    SqliteKeyValueStore store(path);
    Prefs::install(&store);
    Services::reset();
    Progress::ResetInstance();
    ShortTimedEvent::ResetShared();
    ShortTimedEventsManager::ResetShared();
    registerTimedEventTemplates();
    static ShortTimedEventConfig config = shippedTimedEventConfig();
    config.defaultInterval = TimedEventFixture::kInterval;
    Engine engine;
    ScriptedInput input;
    engine.setInput(&input);
    ShortTimedEventsManager* manager = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject* canvas = engine.createObject("Canvas");
        manager = buildTimedEvent(engine, canvas, engine.createObject("CoinsHeader", canvas));
        manager->config = &config;
    }
    manager->InitChosenFlow();
    bool told = false;
    for (int frame = 0; frame < 5000; ++frame) {
        ShortTimedEvent* w = manager->current_STE.get();
        if (w && input.idle() && !told) {
            for (const char* p : {"Popup/Collect", "Popup/TapToOpen", "Claim"}) {
                GameObject* o = w->gameObject()->find(p);
                auto* b = o ? o->getComponent<Button>() : nullptr;
                if (b && b->isActiveAndEnabled()) {
                    Ui::queueTap(input, *b);
                    break;
                }
            }
        }
        engine.step();
        if (!told && Progress::Instance().Currency() > 0) {
            // The frame of the tap has ended, and with it its commit.
            told = true;
            if (write(fd, "k", 1) != 1) _exit(3);
        }
        if (told) usleep(2000);
    }
    _exit(0);
}

class TimedEventKill : public TimedEventFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TimedEventKill, DuringTheCollectWaitGrantsTheAwardExactlyOnce) {
    const fs::path dir = fs::temp_directory_path() / ("tressel-ste-kill-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(GetParam()));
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
        PlayUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    char c = 0;
    const ssize_t n = read(fds[0], &c, 1);
    // Some kills come at once, some in the middle of the coins' flight or the collect clip.
    usleep(static_cast<useconds_t>(GetParam()) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_EQ(n, 1) << "the child never collected";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

    // The next start, on the same file.
    {
        SqliteKeyValueStore store(path);
        ASSERT_TRUE(store.readable()) << store.problem();
        Prefs::install(&store);
        Progress::ResetInstance();
        build();
        EXPECT_EQ(Progress::Instance().Currency(), 100) << "granted, and only once";
        EXPECT_EQ(awardNumber(), 1);
        ASSERT_NE(widget(), nullptr);
        EXPECT_EQ(widget()->coinsAmount, 150) << "the next event carries the next award";
        EXPECT_FLOAT_EQ(widget()->startTime, 0.0f) << "and counts from 0";
        ASSERT_TRUE(openReward());
        ASSERT_TRUE(tapThrough({"Popup/Collect"}));
        EXPECT_EQ(Progress::Instance().Currency(), 250);
        EXPECT_EQ(awardNumber(), 2);
        engine.destroy(manager->gameObject()->parent());
        engine.flushDestroyed();
        Progress::ResetInstance();
        Prefs::install(nullptr);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AfterMilliseconds, TimedEventKill, ::testing::Values(0, 40, 150, 300));

} // namespace
} // namespace tressel

/*
 * Checks the transcript of service calls when its lines go to memory, to a file, to both or to
 * neither. It counts as recording while at least one of them takes lines, and opening a file first
 * brings over what memory already holds.
 */
#include "TestFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace tressel {
namespace {

namespace fs = std::filesystem;

using tressel::testing::slurp;

// The process id in the folder name keeps parallel runs apart, and SetUp clears whatever an
// earlier run with the same id left.
struct ServiceTranscriptTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tressel-transcript-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The file holds exactly the lines memory would: those recorded before it was opened too, each
// once, in order.
TEST_F(ServiceTranscriptTest, StreamedFileHoldsEveryLineOnceInOrder) {
    ServiceTranscript t;
    // A fixed clock gives each line the same frame and time, so the file can be compared as exact
    // text.
    t.setClock([] { return std::pair<std::int64_t, double>{3, 0.05}; });
    t.record("Early", "{}");
    ASSERT_TRUE(t.streamTo((dir / "a.jsonl").string()));
    t.record("ShowInterstitial", R"({"location":"postLevel"})");
    t.setKeepLines(false);
    EXPECT_TRUE(t.lines().empty()) << "switching off drops what memory kept";
    EXPECT_TRUE(t.recording()) << "the file still takes lines";
    t.record("Late", "{}");
    // The stream is closed before the file is read, so buffered text cannot be missing from the
    // comparison.
    ASSERT_TRUE(t.closeStream());
    EXPECT_EQ(slurp(dir / "a.jsonl"), "{\"frame\":3,\"t\":0.05,\"call\":\"Early\"}\n"
                                      "{\"frame\":3,\"t\":0.05,\"call\":\"ShowInterstitial\",\"location\":\"postLevel\"}\n"
                                      "{\"frame\":3,\"t\":0.05,\"call\":\"Late\"}\n");
}

TEST_F(ServiceTranscriptTest, KeptNowhereRecordsNothingAndAFileThatCannotBeMadeIsRefused) {
    LogCapture log;
    ServiceTranscript t;
    t.setKeepLines(false);
    EXPECT_FALSE(t.recording());
    t.record("Anything", "{}");
    EXPECT_TRUE(t.lines().empty());
    EXPECT_FALSE(t.streamTo((dir / "no-such-folder" / "a.jsonl").string()));
    EXPECT_TRUE(log.contains("cannot write the services transcript"));
    // Memory is already off, so a refused file must not leave the transcript believing it has
    // somewhere to write.
    EXPECT_FALSE(t.recording());
    EXPECT_TRUE(t.closeStream()) << "nothing was open, nothing was lost";
}

} // namespace
} // namespace tressel

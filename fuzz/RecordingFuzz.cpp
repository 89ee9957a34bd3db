// libFuzzer target: any text reads as a recorded game or is refused with a reason, without
// crashing or throwing, and what it reads keeps the order and the bounds a replay relies on.
#include "platform/Log.h"
#include "play/InputRecording.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tressel::LogCapture quiet;
    quiet.clear();
    using tressel::InputRecording;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto rec = InputRecording::parse(text, error);
    if (!rec) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Every frame is reached within a bounded number of frames per line of the text.
    std::int64_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    if (rec->endFrame < 0 || rec->endFrame > lines * InputRecording::kMaxFramesBetweenLines) std::abort();
    std::int64_t previous = 0;
    for (const auto& c : rec->changes) {
        if (c.frame <= previous || c.frame > rec->endFrame) std::abort();
        previous = c.frame;
    }
    previous = 0;
    for (const auto& b : rec->between) {
        if (b.after < previous || b.after > rec->endFrame || !(b.seconds >= 0)) std::abort();
        previous = b.after;
    }
    if (rec->screenWidth <= 0 || rec->screenHeight <= 0) std::abort();
    return 0;
}

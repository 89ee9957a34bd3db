#pragma once

#include "platform/Component.h"

#include <string>

namespace tressel {

class TextEngineText;

// The timed event's countdown text: minutes and seconds left, counted down each frame.
class Timer : public Component {
public:
    float timeRemaining = 0;
    bool timerIsRunning = false;
    TextEngineText* timeText = nullptr;

    // "mm:ss" of t seconds left, rounded up to the next whole second (119.5 s reads 02:00).
    static std::string Format(float t);
    void DisplayTime(float t);

protected:
    void update() override;
};

} // namespace tressel

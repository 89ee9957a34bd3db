/*
 * Counts a remaining time down by each frame's delta and writes it to a label as minutes and
 * seconds, stopping on the update after it runs out.
 */
#include "timed_event/Timer.h"

#include "platform/Time.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tressel {

std::string Timer::Format(float t) {
    // Adding one before flooring makes 119.0 read 02:00, like 119.5; a finite t reads 00:00 once
    // it drops below zero.
    const double u = static_cast<double>(t) + 1.0;
    // A bad value never reaches the label as garbage: it reads as nothing left.
    const double safe = std::isfinite(u) && u > 0 ? std::min(u, 5999.0 + 59.0) : 0.0;
    const long minutes = static_cast<long>(std::floor(safe / 60.0));
    const long seconds = static_cast<long>(std::floor(std::fmod(safe, 60.0)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", minutes, seconds);
    return buf;
}

void Timer::DisplayTime(float t) {
    if (timeText) timeText->text = Format(t);
}

void Timer::update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= Time::deltaTime();
        DisplayTime(timeRemaining);
    } else {
        timeRemaining = 0;
        timerIsRunning = false;
    }
}

} // namespace tressel

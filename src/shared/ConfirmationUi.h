#pragma once

#include "shared/Popup.h"

#include <functional>

namespace tressel {

class Button;

// The yes/no popup. It never hides itself: the caller's callbacks pop it.
class ConfirmationUi : public Popup {
public:
    // Scene references: the two buttons, bound to _YesClicked and _NoClicked at creation.
    Button* yesButton = nullptr;
    Button* noButton = nullptr;

    void ShowConfirmation(std::function<void()> positiveCallback, std::function<void()> negativeCallback);
    void _YesClicked();
    void _NoClicked();
    // Behaves like "no" and always reports the key handled.
    bool OnBackButtonPressed() override;

    // Between uses both callbacks are empty.
    bool IsIdle() const { return !mPositiveCallback && !mNegativeCallback; }

protected:
    void awake() override;

private:
    // Both callbacks are dropped before either runs, so a second tap (or a callback that taps
    // again) finds nothing to run.
    void Answer(std::function<void()> chosen);

    std::function<void()> mPositiveCallback;
    std::function<void()> mNegativeCallback;
};

} // namespace tressel

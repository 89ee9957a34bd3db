#pragma once

#include "progression/Progress.h"

#include <optional>

namespace tressel {

// What the suite may do to Progress that the game never does.
struct ProgressTestAccess {
    // Replaces the table's answer to GetNextCustomerRequest until cleared with nullopt.
    static void OverrideNextCustomerRequest(std::optional<CustomerRequest> request) {
        Progress::Instance().mRequestOverride = request;
    }
};

} // namespace tressel

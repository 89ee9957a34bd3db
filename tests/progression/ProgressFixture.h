#pragma once

#include "platform/Prefs.h"
#include "platform/Services.h"
#include "progression/Progress.h"

#include <gtest/gtest.h>

#include <string>

namespace tressel {

// Each test starts from an empty in-memory store, a clean services transcript and no progress
// instance, so the first access loads from whatever the test put in the store.
class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::install(nullptr);
        Services::reset();
        Progress::ResetInstance();
    }
    void TearDown() override {
        Progress::ResetInstance();
        Prefs::install(nullptr);
        Services::reset();
    }

    static Progress& P() { return Progress::Instance(); }

    // Loads the instance again from the store, as a new run would.
    static Progress& Reload() {
        Progress::ResetInstance();
        return Progress::Instance();
    }

    static std::string Stored() { return Prefs::store().getString("progress"); }
    static std::string StoredCorrupt() { return Prefs::store().getString("progress.corrupt"); }
};

} // namespace tressel

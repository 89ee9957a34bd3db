#pragma once

#include "platform/Component.h"

#include <string>

namespace tressel {

// The A/B test screen's group holder.
class ABTest : public Component {
public:
    static int GROUP_NO;

    // label: the text of the pressed button's label.
    void SelectGroup(const std::string& label);
    void ClearStoredKeys();
    void SetABTestValues() {}
    void AssignGroup() {}

protected:
    void awake() override { GROUP_NO = 1; }
};

} // namespace tressel

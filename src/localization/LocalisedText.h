#pragma once

#include "platform/Component.h"

#include <string>

namespace tressel {

// Shows the older key table's text for `key` on the older-kind text beside it, once, at start.
class LocalisedText : public Component {
public:
    std::string key;

protected:
    void start() override;
};

} // namespace tressel

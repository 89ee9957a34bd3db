#pragma once

#include <string>
#include <vector>

namespace tressel {

// Scene-object paths the authoring tools leave out when they collect label texts.
struct IgnoredPathsFromLocalizations {
    std::vector<std::string> listOfIgnoredPathsFromLocalizations;
};

} // namespace tressel

#pragma once

#include "localization/LanguageFollower.h"

namespace tressel {

class Text;

// Shows the name of the current language ("Korean").
class SystemLanguageScript : public LanguageFollower {
public:
    Text* systemLanguage = nullptr;

    void Refresh() override;
};

} // namespace tressel

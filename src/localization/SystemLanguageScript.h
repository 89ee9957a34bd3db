#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

class Text;

// Shows the name of the current language ("Korean").
class SystemLanguageScript : public Component {
public:
    Text* systemLanguage = nullptr;

    void Refresh();

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    Connection mLanguageChanged;
};

} // namespace tressel

#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

// A component whose texts follow the language: it refreshes when it starts and on every
// language change while it is enabled. A change while it is disabled is not caught up later.
class LanguageFollower : public Component {
public:
    virtual void Refresh() = 0;

protected:
    void onEnable() override;
    void start() override { Refresh(); }
    void onDisable() override { mLanguageChanged.disconnect(); }

private:
    Connection mLanguageChanged;
};

} // namespace tressel

#pragma once

#include "platform/Component.h"

namespace tressel {

class TextEngineText;

// The coins header: the player's coins on every screen that carries it.
class HeaderUi : public Component {
public:
    TextEngineText* mCurrencyText = nullptr;

    void UpdateCurrency();

protected:
    void awake() override;
};

} // namespace tressel

/*
 * Writes the stored currency into the header at creation and again at each currency change, so the
 * text needs no polling.
 */
#include "meta/HeaderUi.h"

#include "localization/FormatText.h"
#include "platform/Ui.h"
#include "progression/Progress.h"

namespace tressel {

void HeaderUi::awake() {
    UpdateCurrency();
    listen(Progress::Instance().OnCurrencyChanged, [this] { UpdateCurrency(); });
}

void HeaderUi::UpdateCurrency() {
    if (mCurrencyText) mCurrencyText->text = FormatText("{0}", Progress::Instance().Currency());
}

} // namespace tressel

#pragma once

#include "progression/CatalogueEnums.h"

namespace tressel {

// What one customer asks for. The service flags are counted by the phase controller, hence
// whole numbers; they only ever hold 0 or 1.
struct CustomerRequest {
    HairStyle hairStyle = HairStyle::Global;
    HairColor hairColor = HairColor::Pink;
    // True when the customer names the pattern / colour (shown in the bubble, offered first).
    bool isStyleInRequest = false;
    bool isColorInRequest = false;
    BaseColor baseColor = BaseColor::Color1;
    HairCut hairCut = HairCut::SC;
    int isTrimming = 0;
    int isColoring = 0;
    int isWashing = 0;
    // The Combing phase.
    int isIroning = 0;
    int isAccessory = 0;
    int isExtension = 0;
    int isProps = 0;
    // False: the customer arrives with messy hair.
    bool isStraightHair = false;

    constexpr bool operator==(const CustomerRequest&) const = default;
};

} // namespace tressel

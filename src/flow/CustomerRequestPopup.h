#pragma once

#include "platform/Component.h"
#include "progression/CustomerRequest.h"

namespace tressel {

class Image;
struct Sprite;

// The customer's speech bubble: the requested pattern's picture (the default one when the
// pattern is left open) and the requested colour (white when left open).
class CustomerRequestPopup : public Component {
public:
    Image* img_style = nullptr;
    Image* img_color = nullptr;
    const Sprite* defaultStyle = nullptr;
    CustomerRequest customerRequest{};

protected:
    void onEnable() override;
};

} // namespace tressel

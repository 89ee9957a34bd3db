#pragma once

#include "platform/Component.h"

#include <array>
#include <vector>

namespace tressel {

class Button;
class GameObject;

// The two prop offers of a visit, walking the props in a fixed cycle kept in the progress
// (two new numbers every showing), and the skip button that comes a second later.
class HairPropsUi : public Component {
public:
    static constexpr int kLastPropNo = 7;
    static constexpr float kSkipDelaySeconds = 1.0f;

    // Prop numbers offered, appended on every showing.
    std::vector<int> list_styles;
    // Each with children "id" (Text) and "img" (Image).
    std::array<Button*, 2> btn_options{};
    GameObject* btn_skip = nullptr;

protected:
    void start() override { list_styles.clear(); }
    void onEnable() override;

private:
    std::uint64_t mSkipCall = 0;
};

} // namespace tressel

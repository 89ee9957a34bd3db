#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tressel {

class Animator;
class AudioSource;
class GameObject;
struct Template;

enum class presentStates : std::int32_t { Idle = 0, MouseOver = 1, Opening = 2, Closing = 3 };
// Each is played by the animation state of the same name.
enum class AnimNames : std::int32_t { Idle = 0, Breath = 1, Jump = 2, Open = 3, Explode = 4, Close = 5 };
std::string_view EnumName(AnimNames name);
std::string_view EnumName(presentStates state);

// A present box for a reward screen: idles, reacts to the pointer hovering over its collider,
// opens when tapped, reveals what it holds and announces a coin win. Its effects are copies of
// particle-system templates. Driven by the scene alone (taps, animation
// events, bound controls); it pays nothing and asks for no advertisement itself.
class PresentAnimator : public Component {
public:
    static constexpr float kSkipDelaySeconds = 3.0f;
    static constexpr float kWinningDelaySeconds = 1.0f;

    GameObject* FXRoot = nullptr;
    std::vector<const Template*> ContainedItems;
    bool IsPreloadContainedItems = true;
    AnimNames IdleAnim = AnimNames::Idle;
    AnimNames MouseOverAnim = AnimNames::Idle;
    AnimNames ClickedAnim = AnimNames::Idle;
    std::vector<const Template*> IdleFX, MouseOverFX, ClickedFX, CloseBackFX;
    bool IsPreLoadIdleFX = true, IsPreLoadMouseOverFX = true, IsPreLoadClickedFX = true, IsPreLoadCloseBackFX = true;
    float IdleFXDelay = 0, MouseOverFXDelay = 0, ClickedFXDelay = 0, CloseBackFXDelay = 0;
    bool IsIdleFXLoop = false, IsMouseOverFXLoop = false, IsClickedFXLoop = false, IsCloseBackFXLoop = false;
    bool EnableMouseOver = false;
    float MouseOverFadeOut = 0.5f;
    bool EnableClick = false;
    bool EnableCloseBack = false;
    bool ClickToCloseBack = false;
    bool AutoCloseBack = false;
    float CloseBackDelay = 1.0f;
    GameObject* btn_watchAd = nullptr;
    GameObject* btn_skip = nullptr;
    // Carries a text and an animator with the bool "show_winning".
    GameObject* txt_winning = nullptr;
    GameObject* txt_tapToOpen = nullptr;
    // The next tap returns the box to idle.
    bool Countinue = false;
    int temp_coin = 0;

    // The tap handler.
    void open();
    // Events of the open and close animations.
    void IsOpened();
    void IsClosed();
    void WatchAd();
    void Skip() {}
    void SpawnCoins(int coins);
    // The pointer over the box's collider.
    void onPointerEnter() override { Hover(); }
    void onPointerOver() override { Hover(); }
    void onPointerExit() override;

    presentStates State() const { return mState; }
    // The open animation has ended and the box has not changed state since.
    bool IsOpen() const { return mOpened; }
    // The copies made of the contained items (none until made).
    const std::vector<Ref<GameObject>>& Items() const { return mItems; }
    bool onAnimationEvent(const std::string& function) override;

protected:
    void start() override;
    void onEnable() override;

private:
    enum Set : std::size_t { kIdle, kMouseOver, kClicked, kCloseBack, kSets };
    struct Pool {
        std::vector<Ref<GameObject>> copies;
        bool made = false;
    };
    const std::vector<const Template*>& Effects(Set set) const;
    bool Preload(Set set) const;
    float Delay(Set set) const;
    bool Loops(Set set) const;

    void Enter(presentStates state);
    void Hover();
    void MakePool(Set set);
    void PlayEffects(Set set);
    void StopEffects(Set set);
    void MakeItems();
    void PlayAnimation(AnimNames name);
    // Back to the closed box of the first showing, its reveals undone.
    void StartOver();

    std::array<Pool, kSets> mPools;
    std::vector<Ref<GameObject>> mItems;
    Ref<GameObject> spawnedCoin;
    Animator* mAnimator = nullptr;
    presentStates mState = presentStates::Idle;
    bool mOpened = false;
    bool mStarted = false;
};

} // namespace tressel

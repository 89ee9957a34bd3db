#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

namespace tressel {

class Button;
class GameObject;
class TextEngineText;

// The salon's three upgrade tracks.
enum class SalonTrack { Interior, Wall, Floor };

// The salon upgrades screen: per track the level, the next look's name, and one way to raise
// it: with coins when they suffice, for free while the timed event has granted free upgrades,
// otherwise by watching an advertisement. A maxed track offers nothing.
class SalonUi : public Component {
public:
    // The key-value store's count of free upgrades granted by the timed event (missing = 0).
    static constexpr const char* kFreeUpgradesKey = "STE_CurrentCoinUpgradeAward";

    Event<> OnInteriorUpgradeClicked;
    Event<> OnWallUpgradeClicked;
    Event<> OnFloorUpgradeClicked;
    Event<> OnInteriorUpgradeRewarded;
    Event<> OnWallUpgradeRewarded;
    Event<> OnFloorUpgradeRewarded;
    Event<> OnBackClicked;

    // Scene references. Each buy, watch-ad and free button sits on an image (its backdrop) and
    // its first child is its decoration; the buy button's child "btn" holds the price text.
    Button* btn_startNewDay = nullptr;
    Button* btn_back = nullptr;
    Button* btn_buyInterior = nullptr;
    Button* btn_watchAdInterior = nullptr;
    Button* btn_freeInterior = nullptr;
    Button* btn_buyWall = nullptr;
    Button* btn_watchAdWall = nullptr;
    Button* btn_freeWall = nullptr;
    Button* btn_buyFloor = nullptr;
    Button* btn_watchAdFloor = nullptr;
    Button* btn_freeFloor = nullptr;
    TextEngineText* mInteriorLevel = nullptr;
    TextEngineText* mInteriorName = nullptr;
    TextEngineText* mWallLevel = nullptr;
    TextEngineText* mWallName = nullptr;
    TextEngineText* mFloorLevel = nullptr;
    TextEngineText* mFloorName = nullptr;
    GameObject* bouncingArrowInterior = nullptr;
    GameObject* bouncingArrowWall = nullptr;
    GameObject* bouncingArrowFloor = nullptr;

    // "rvImpression" of the track has been logged during this showing.
    bool isInteriorRewardImpression = false;
    bool isWallRewardImpression = false;
    bool isFloorRewardImpression = false;

    void _OnInteriorClicked();
    void _OnWallClicked();
    void _OnFloorClicked();
    void _OnBackClicked();
    void WatchAdForInterior() { WatchAdFor(SalonTrack::Interior); }
    void WatchAdForWall() { WatchAdFor(SalonTrack::Wall); }
    void WatchAdForFloor() { WatchAdFor(SalonTrack::Floor); }
    void GetFreeInterior() { GetFree(SalonTrack::Interior); }
    void GetFreeWall() { GetFree(SalonTrack::Wall); }
    void GetFreeFloor() { GetFree(SalonTrack::Floor); }

    void UpdateView();
    // The salon's ad-placement event: adReady 2 leaves that parameter out.
    void SendAnalyticsEvent(const std::string& eventName, int adReady) const;

    bool& ImpressionFlag(SalonTrack track);
    Button* WatchAdButton(SalonTrack track) const;

    // The track's level and whether it has reached its last one (interior 6, wall and floor 5).
    static int Level(SalonTrack track);
    static bool IsMaxed(SalonTrack track);
    static int Price(SalonTrack track);

protected:
    void awake() override;
    void onEnable() override;

private:
    struct TrackView {
        Button* buy;
        Button* watchAd;
        Button* free;
        TextEngineText* level;
        TextEngineText* name;
        GameObject* arrow;
    };
    TrackView View(SalonTrack track) const;
    void LayOut(SalonTrack track, int freeUpgrades);
    void WatchAdFor(SalonTrack track);
    void GetFree(SalonTrack track);
    Event<>& RewardedEvent(SalonTrack track);
};

} // namespace tressel

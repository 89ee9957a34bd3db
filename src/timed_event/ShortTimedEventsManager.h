#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "timed_event/ShortTimedEventConfig.h"

#include <array>
#include <string>
#include <vector>

namespace tressel {

class GameObject;
class PhaseController;
class ShortTimedEvent;
struct Sprite;

// Decides the next timed event's award and display, creates its widget from a template, feeds
// it and replaces it after each collection.
class ShortTimedEventsManager : public Component {
public:
    static constexpr const char* kAwardNumber = "STE_awardNumber";
    static constexpr const char* kStartTime = "STE_StartTime";
    static constexpr const char* kCurrentSkinAwardId = "STE_CurrentSkinAwardId";
    static constexpr const char* kCurrentSkinAward = "STE_CurrentSkinAward";
    static constexpr const char* kCurrentSkinAwardType = "STE_CurrentSkinAwardType";
    static constexpr const char* kCurrentCoinUpgradeAward = "STE_CurrentCoinUpgradeAward";

    // ---- process-wide settings ----
    static std::string testGroup;
    static DisplayType displayType;
    static AwardType awardType;
    static float interval;
    // Back to the values before any start-up.
    static void ResetShared();

    // ---- scene references ----
    const ShortTimedEventConfig* config = nullptr;
    GameObject* targetCanvas = nullptr;
    const Sprite* coinsAwardSprite = nullptr;
    const Sprite* salonUpgradeAwardSprite = nullptr;
    PhaseController* playPhasesControl = nullptr;
    // The names the start-up chooses the award and display types by.
    std::string awardTypeName = DefaultAwardTypeName(DefaultAwardType::Coins_Only);
    std::string displayTypeName = DefaultDisplayTypeName(DefaultDisplayType::Visible_Award);

    // ---- run state ----
    const Sprite* skinAwardSprite = nullptr;
    int awardNumber = 0;
    Ref<ShortTimedEvent> current_STE;
    const Template* chosen_STE = nullptr;
    int lastRewardType = 1;
    int currentSkinAwardId = 0;
    std::string currentSkinAward;
    std::string currentSkinAwardType;
    std::vector<int> notUsedIndex;
    static const std::array<const char*, 26> Letters;
    std::string pathApron = "Prefab/Tools/ApronIcons/Apron";
    std::string pathGlove = "Prefab/Tools/HandGloveIcons/Glove";
    std::string pathShower = "Prefab/Tools/SprinklerIcons/Sprinkler";

    void InitChosenFlow();
    void ResetFlow();
    void InitCurrentFlow(bool returnFromBackground);
    // True when a skin not yet unlocked was drawn (and promised in the store).
    bool SetCurrentSkin(const std::vector<int>& unlockedSkins, const std::string& skinType);
    // "A" for 1 ... "Z" for 26; outside that an empty text and a logged error.
    static std::string IndexToLetter(int index);
    // Some salon track below its last level.
    static bool SalonIncomplete();
    // True when the start-up found its names and subscribed.
    bool started() const { return started_; }
    // The amount the widget is fed: coins, or free upgrades.
    int CoinsAmount() const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void ChooseAward();
    void CoinFlow();
    void UpgradeFlow();
    // False when no skin of the entry's type is left.
    bool SkinFlow();
    void LoadSkinIcon();
    static const std::vector<int>& UnlockedSkins(SkinType type);
    static bool SkinOwned(const std::string& skinType, int id);

    bool started_ = false;
    Subscriptions widgetSubs_;
};

} // namespace tressel

#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace tressel {

class GameObject;
struct Template;

// The three kinds of salon tools the shop lists.
enum class ToolKind { Glove, Apron, Sprinkler };

// The tools shop: gloves, aprons and sprinklers, each owned (equip it), claimable (watch an
// advertisement for it) or locked (the day it unlocks); one tab a kind, with how many are owned.
class ToolsUi : public Component {
public:
    Event<> OnBackClicked;

    // Scene references, per kind.
    GameObject* panel_handGlove = nullptr;
    GameObject* panel_apron = nullptr;
    GameObject* panel_sprinkler = nullptr;
    const Template* pf_handGlove = nullptr;
    const Template* pf_apron = nullptr;
    const Template* pf_sprinkler = nullptr;
    GameObject* content_handGlove = nullptr;
    GameObject* content_apron = nullptr;
    GameObject* content_sprinkler = nullptr;
    GameObject* handGloveTab_active = nullptr;
    GameObject* apronTab_active = nullptr;
    GameObject* sprinklerTab_active = nullptr;
    // Each has a child text "text" and a child fill image "progress".
    GameObject* progress_handGlove = nullptr;
    GameObject* progress_apron = nullptr;
    GameObject* progress_sprinkler = nullptr;

    // Owned counts at the last refresh.
    int handGlove_progress = 0;
    int apron_progress = 0;
    int sprinkler_progress = 0;
    bool isHandGloveImpressionSent = false;
    bool isApronImpressionSent = false;
    bool isSprinklerImpressionSent = false;

    void GloveTab() { Tab(ToolKind::Glove, true); }
    void ApronTab() { Tab(ToolKind::Apron, true); }
    void SprinklerTab() { Tab(ToolKind::Sprinkler, true); }
    // id: an entry's "id" text.
    void ClaimGlove(const std::string& id) { Claim(ToolKind::Glove, id); }
    void ClaimApron(const std::string& id) { Claim(ToolKind::Apron, id); }
    void ClaimSprinkler(const std::string& id) { Claim(ToolKind::Sprinkler, id); }
    void EquipeGloves(const std::string& id) { Equip(ToolKind::Glove, id); }
    void EquipeApron(const std::string& id) { Equip(ToolKind::Apron, id); }
    void EquipeSprinkler(const std::string& id) { Equip(ToolKind::Sprinkler, id); }
    void _OnBackClicked();

    void UpdateHandGlove() { Update(ToolKind::Glove); }
    void UpdateApron() { Update(ToolKind::Apron); }
    void UpdateSprinkler() { Update(ToolKind::Sprinkler); }

    // The entries of a kind, in enumeration order (id = position + 1).
    std::vector<GameObject*> Entries(ToolKind kind) const;
    // The equipped marker of an entry: "equiped" for gloves and sprinklers, the first child for aprons.
    static GameObject* EquippedMarker(ToolKind kind, GameObject* entry);
    static bool IsOwned(ToolKind kind, int id);

protected:
    void awake() override;
    void onEnable() override;

private:
    struct KindView {
        GameObject* panel;
        const Template* templ;
        GameObject* content;
        GameObject* progress;
        int* owned;
        bool* impressionSent;
    };
    KindView View(ToolKind kind);
    void Build(ToolKind kind);
    void Tab(ToolKind kind, bool logged);
    void Update(ToolKind kind);
    void Claim(ToolKind kind, const std::string& id);
    void Equip(ToolKind kind, const std::string& id);
    void SendAnalyticsEvent(const std::string& eventName, int adReady) const;
    static void SendItemChosen(ToolKind kind, int id);

    std::vector<Ref<GameObject>> mEntries[3];
};

} // namespace tressel

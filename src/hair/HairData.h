#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "progression/CustomerRequest.h"

#include <array>
#include <string>
#include <vector>

namespace tressel {

class GameObject;
class PhaseController;

// The hair of one customer: the meshes of one haircut (the one trimmed, the one coloured, the
// straightened one, the free-painting variants, outlines and a guide line). At creation it picks
// the meshes this customer's request needs and gives them their base-colour textures.
//
// A strand mesh holds six child strands, 0 to 5, each with a skinned renderer and a material of
// its own. The trimming meshes carry one skinned renderer on themselves, their children are the
// scissors' waypoints; the free-painting meshes and the static patch carry one plain renderer.
class HairData : public Component {
public:
    static constexpr int kStrands = 6;
    static constexpr const char* kOpaqueShader = "Shader Graphs/HairNew_v0.3_opaque";

    // ---- set in the template ----
    // The trimming meshes go with the trimmed part; they are held so they read as none after.
    Ref<GameObject> trimHairMessy;
    Ref<GameObject> trimHairStraight;
    GameObject* messyHair = nullptr;
    GameObject* straightHair = nullptr;
    GameObject* staticPatchHair = nullptr;
    float clipping_speed = 0;
    std::array<int, kStrands> topStrandCntr{};
    std::array<int, kStrands> bottomStrandCntr{};
    std::array<int, kStrands> topStrandStraightCntr{};
    std::array<int, kStrands> bottomStrandStraightCntr{};
    GameObject* blinkingLine = nullptr;
    GameObject* outlineTop = nullptr;
    GameObject* outlineBot = nullptr;
    GameObject* outlineFull = nullptr;
    GameObject* outlineTopStraight = nullptr;
    GameObject* outlineBotStraight = nullptr;
    GameObject* outlineFullStraight = nullptr;
    GameObject* freePaint = nullptr;
    GameObject* freePaintStraightHair = nullptr;
    GameObject* freePaintStraightning1 = nullptr;
    GameObject* freePaintStraightning2 = nullptr;

    // ---- set up ----
    Ref<GameObject> _meshToTrim;
    GameObject* _meshToPaint = nullptr;
    GameObject* _meshToStraight = nullptr;
    // The scissors' waypoints: the children of the trimming mesh in order.
    std::vector<Ref<GameObject>> positions;

    // Picks the meshes for the next customer's request and applies the base colours. Runs at
    // creation, and again when colouring starts over in free-painting mode.
    void InitialSetup();
    // Texel counts of a strand's top and bottom part, for straight or messy hair as the
    // request asks; 0 for an index outside 0..5.
    int ReturnTopStrandCntr(int index) const;
    int ReturnBottomStrandCntr(int index) const;

    // ---- read-outs ----
    const CustomerRequest& Request() const { return request; }
    const std::string& Location() const { return location; }
    const std::string& LocationCutPart() const { return locationCutPart; }
    const std::string& LocationStraight() const { return location_straight; }

protected:
    void awake() override { InitialSetup(); }

private:
    void ApplyBaseColors();

    std::string location;
    std::string location_straight;
    std::string locationCutPart;
    CustomerRequest request{};
    PhaseController* mPlayPhasesControl = nullptr;
};

} // namespace tressel

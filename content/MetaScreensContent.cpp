/*
 * Builds the salon, tools, collection and settings screens as object trees in code, along with the
 * salon's scenery and camera, and registers the resources they load by path. Registration has to
 * come first, because the tools and collection builders load their entry templates while building.
 * Each builder creates a screen component, routes button presses to its methods, writes the
 * created widgets into its fields and finally hands it to the matching state component on the flow
 * object. Those state components must already exist, as they are used without a null check; the
 * hub state and the individual services may be missing.
 */
#include "MetaScreensContent.h"

#include "ServicesContent.h"
#include "flow/HubState.h"
#include "meta/CollectionState.h"
#include "meta/CollectionUi.h"
#include "meta/IsAdAvailableFloor.h"
#include "meta/IsAdAvailableInterior.h"
#include "meta/IsAdAvailableWall.h"
#include "meta/SalonState.h"
#include "meta/SalonUi.h"
#include "meta/SettingsState.h"
#include "meta/SettingsUi.h"
#include "meta/ToolsState.h"
#include "meta/ToolsUi.h"
#include "platform/Audio.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "services/CameraManager.h"
#include "services/HapticsManager.h"

#include <string>

namespace tressel {

namespace {

// Rectangles are x, y, width, height. The recurring columns at 90, 400 and 710, each 280 wide, end
// at 990 and so leave a margin of 90 on both sides of this width.
constexpr float kScreenW = 1080;
constexpr Rect kBackRect{20, 1760, 160, 140};

GameObject* make(Engine& e, const std::string& name, GameObject* parent, bool shown = true) {
    GameObject* o = e.createObject(name, parent);
    o->setActive(shown);
    return o;
}

TextEngineText* text(Engine& e, const std::string& name, GameObject* parent, Rect rect, std::string value = {}) {
    auto* t = make(e, name, parent)->addComponent<TextEngineText>();
    t->rect = rect;
    t->text = std::move(value);
    // Shrunk to fit its cell: translations and counts run longer than the English.
    t->enableAutoSizing = true;
    // The component's own starting size is the upper limit, so long text shrinks towards 12 but
    // short text is not enlarged.
    t->fontSizeMax = t->fontSize;
    t->fontSizeMin = 12;
    return t;
}

// A button whose press runs f while the target lives.
template <class F>
Button* button(Engine& e, const std::string& name, GameObject* parent, Rect rect, Component* target, F&& f) {
    auto* b = make(e, name, parent)->addComponent<Button>();
    b->rect = rect;
    // The callbacks passed in capture their screen component as a raw pointer. The Ref to that
    // same component is tested first, so a press after the component is gone does nothing instead
    // of following a dangling pointer.
    b->listen(b->onClick, [t = Ref<Component>(target), f = std::forward<F>(f)] {
        if (t) f();
    });
    return b;
}

// A panel or list container that never catches the pointer.
GameObject* panel(Engine& e, const std::string& name, GameObject* parent, Rect rect, bool shown = true) {
    auto* img = make(e, name, parent, shown)->addComponent<Image>();
    img->rect = rect;
    img->raycastTarget = false;
    return img->gameObject();
}

// Entries of a list lay themselves out by their place among their siblings: three a row.
Rect gridCell(const GameObject& entry, float top) {
    // The entry must already sit under its list, since its index decides the cell. With top 1150,
    // index 4 falls in column 1, row 1, which gives x 400 and y 830. Hidden siblings or other
    // children in the list would use up cells too if they count in the index.
    const int i = entry.siblingIndex();
    return {90.0f + static_cast<float>(i % 3) * 310.0f, top - static_cast<float>(i / 3) * 320.0f, 280, 280};
}

template <class E>
void sprites(const std::string& folder) {
    // Relies on enum values running from 0 without gaps. The enum name serves both as the sprite's
    // name and as the end of its path, so renaming a value changes the path it is loaded by. The
    // folder must end in a slash.
    for (int i = 0; i < EnumCount<E>; ++i) {
        const std::string name(EnumName(static_cast<E>(i)));
        Resources::addSprite(folder + name, name);
    }
}

// Fills one shop entry. Child order and names are part of the contract: with markerFirst the
// hidden mark is child 0 and the image child 1, otherwise the image is child 0 and the hidden
// marker comes last. Neither the entry's button nor its claim button has a press handler yet when
// this returns.
void toolEntry(GameObject& root, bool markerFirst) {
    Engine& e = root.engine();
    const Rect cell = gridCell(root, 1150);
    auto* own = root.addComponent<Button>();
    own->rect = cell;
    // Aprons carry their equipped mark as the first child; the others as "equiped".
    if (markerFirst) make(e, "mark", &root, false);
    auto* img = make(e, "img", &root)->addComponent<Image>();
    img->rect = {cell.x + 40, cell.y + 80, 200, 180};
    img->raycastTarget = false;
    text(e, "id", &root, {cell.x, cell.y + 250, 60, 30});
    // The helper creates text active, so this one is hidden afterwards.
    text(e, "text", &root, {cell.x, cell.y + 20, 280, 50})->gameObject()->setActive(false);
    auto* claim = make(e, "btn_claim", &root, false)->addComponent<Button>();
    claim->rect = {cell.x + 40, cell.y + 10, 200, 70};
    text(e, "label", claim->gameObject(), claim->rect, "Claim");
    if (!markerFirst) make(e, "equiped", &root, false);
}

// A track's button on its backdrop, with its decoration as first child.
Button* trackButton(Engine& e, const std::string& name, GameObject* row, Rect rect, Component* target,
                    std::function<void()> f, const std::string& decoration) {
    // The button becomes a child of the backdrop, so the backdrop's Image can be reached through
    // the button's parent. The salon rows use that to grey out the advertisement button.
    auto* backdrop = make(e, name + "_backdrop", row)->addComponent<Image>();
    backdrop->rect = rect;
    backdrop->raycastTarget = false;
    Button* b = button(e, name, backdrop->gameObject(), rect, target, std::move(f));
    // The label hangs under the decoration and not directly under the button, which keeps the
    // decoration as the button's first child.
    GameObject* deco = make(e, decoration, b->gameObject());
    text(e, "label", deco, rect);
    return b;
}

// Works in stages: the upgrade rows, then the scenery, then the camera, then the handover to
// SalonState. Without a HubState the scenery gets a null parent and the fields shared with the hub
// keep their defaults.
void buildSalon(Engine& e, GameObject* flow, GameObject* canvas, const ServicesObjects& services) {
    auto* hub = flow->getComponent<HubState>();
    auto* state = flow->getComponent<SalonState>();
    GameObject* screen = make(e, "SalonScreen", canvas);
    auto* ui = screen->addComponent<SalonUi>();

    ui->btn_back = button(e, "btn_back", screen, kBackRect, ui, [ui] { ui->_OnBackClicked(); });
    // Starting the new day leads to the hub as back does, without the interstitial.
    ui->btn_startNewDay = button(e, "btn_startNewDay", screen, {340, 150, 400, 160}, ui, [ui] { ui->OnBackClicked.raise(); });
    text(e, "Day", ui->btn_startNewDay->gameObject(), ui->btn_startNewDay->rect);

    // The pointers to pointers name fields of SalonUi, so the loop below can create each widget
    // and store it straight into its field. A further track needs a row here and its own readiness
    // component after the loop.
    struct Row {
        const char* name;
        float y;
        Button** buy;
        Button** watch;
        Button** free;
        TextEngineText** level;
        TextEngineText** look;
        GameObject** arrow;
        std::function<void()> onBuy, onWatch, onFree;
    };
    Row rows[] = {
        {"Interior", 1250, &ui->btn_buyInterior, &ui->btn_watchAdInterior, &ui->btn_freeInterior, &ui->mInteriorLevel,
         &ui->mInteriorName, &ui->bouncingArrowInterior, [ui] { ui->_OnInteriorClicked(); },
         [ui] { ui->WatchAdForInterior(); }, [ui] { ui->GetFreeInterior(); }},
        {"Wall", 950, &ui->btn_buyWall, &ui->btn_watchAdWall, &ui->btn_freeWall, &ui->mWallLevel, &ui->mWallName,
         &ui->bouncingArrowWall, [ui] { ui->_OnWallClicked(); }, [ui] { ui->WatchAdForWall(); },
         [ui] { ui->GetFreeWall(); }},
        {"Floor", 650, &ui->btn_buyFloor, &ui->btn_watchAdFloor, &ui->btn_freeFloor, &ui->mFloorLevel, &ui->mFloorName,
         &ui->bouncingArrowFloor, [ui] { ui->_OnFloorClicked(); }, [ui] { ui->WatchAdForFloor(); },
         [ui] { ui->GetFreeFloor(); }},
    };
    // The callbacks are passed on by value, so the buttons do not depend on this local table after
    // the function returns.
    for (Row& r : rows) {
        GameObject* row = panel(e, std::string(r.name) + "Row", screen, {60, r.y, 960, 260});
        *r.look = text(e, "Name", row, {80, r.y + 160, 500, 80});
        *r.level = text(e, "Level", row, {80, r.y + 60, 500, 80});
        // Buy, watch and free overlap exactly in this slot, which for Interior runs from y 1290 to
        // 1470. All three are created active; which one should show is not decided here.
        const Rect slot{640, r.y + 40, 340, 180};
        *r.buy = trackButton(e, "btn_buy", row, slot, ui, r.onBuy, "btn");
        *r.watch = trackButton(e, "btn_watchAd", row, slot, ui, r.onWatch, "icon");
        *r.free = trackButton(e, "btn_free", row, slot, ui, r.onFree, "icon");
        // Unusable until the readiness check has seen a ready advertisement.
        (*r.watch)->interactable = false;
        (*r.watch)->gameObject()->parent()->getComponent<Image>()->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
        *r.arrow = make(e, "bouncingArrow", row, false);
    }
    // These must follow the loop, which is what fills in the three watch buttons. Each check sits
    // on the button it concerns and reaches the screen through salonUi.
    ui->btn_watchAdInterior->gameObject()->addComponent<IsAdAvailableInterior>()->salonUi = ui;
    ui->btn_watchAdWall->gameObject()->addComponent<IsAdAvailableWall>()->salonUi = ui;
    ui->btn_watchAdFloor->gameObject()->addComponent<IsAdAvailableFloor>()->salonUi = ui;

    // The upgradeable salon: walls and floors seen from the hub, floors of the play stages, and
    // the interior pieces that appear one by one.
    GameObject* scenery = hub ? hub->mainHubScene : nullptr;
    // Parent of the walls, the three hub floors and the interior pieces. The two play-stage floors
    // go under a different object.
    GameObject* look = make(e, "SalonLook", scenery);
    // The walls and floors as built wear the first looks.
    const MaterialPtr wallA = Material::create("Salon/Wall");
    // One material object is shared by all surfaces of a kind, three walls or five floors, until a
    // renderer is given another.
    const MaterialPtr floorA = Material::create("Salon/Floor");
    auto surface = [&](const char* name, GameObject* parent, const MaterialPtr& m, bool shown = true) {
        GameObject* o = make(e, name, parent, shown);
        o->addComponent<MeshRenderer>()->setSharedMaterial(m);
        return o;
    };
    // The order left, back, right matters: the placement loop below picks positions by index and
    // treats index 1 as the back wall.
    for (const char* w : {"Wall_Left", "Wall_Back", "Wall_Right"}) state->walls.push_back(surface(w, look, wallA));
    state->floor1 = surface("Floor1", look, floorA);
    state->salonFloor = surface("SalonFloor", look, floorA, false);
    state->walkInFloor = surface("WalkInFloor", look, floorA, false);
    // Looked up by name, so the stage must have been created before this runs.
    GameObject* stage = e.find("Salon");
    state->inGameFloor = surface("InGameFloor", stage, floorA);
    state->washingFloor = surface("WashingFloor", stage, floorA);
    // Drawn as looks go: the walls far behind the customer, the floors low under her feet, so
    // neither covers the customer or the tools. Nothing reads where they are.
    const float wallX[] = {-3.2f, 0, 3.2f};
    for (std::size_t i = 0; i < state->walls.size(); ++i) {
        // The back wall stands at z 4 and is 7 wide but only 0.1 deep. The side walls stand at x
        // -3.2 and 3.2, z 2, and are 0.6 wide and 4 deep.
        state->walls[i]->setLocalPosition({wallX[i], 1.0f, i == 1 ? 4.0f : 2.0f});
        state->walls[i]->getComponent<MeshRenderer>()->meshSize = i == 1 ? Vec3{7.0f, 4.0f, 0.1f} : Vec3{0.6f, 4.0f, 4.0f};
    }
    // All five floors get the same local position and size, so they differ only in parent and in
    // whether they start hidden.
    for (GameObject* f : {state->floor1, state->salonFloor, state->walkInFloor, state->inGameFloor, state->washingFloor}) {
        f->setLocalPosition({0, -1.6f, 1.5f});
        f->getComponent<MeshRenderer>()->meshSize = {6.0f, 0.9f, 4.0f};
    }
    // Makes one piece fewer than Interior has values: four values would give InteriorPiece1 to
    // InteriorPiece3. The name counts from 1 while the position in state->interior counts from 0.
    for (int k = 0; k + 1 < EnumCount<Interior>; ++k) {
        GameObject* piece = make(e, "InteriorPiece" + std::to_string(k + 1), look, false);
        // A short sparkle when the piece is bought; none when it is shown as already there.
        auto* sparkle = make(e, "Effects", piece)->addComponent<ParticleSystem>();
        // Keeps the sparkle from starting by itself when the piece becomes active; it has to be
        // played explicitly.
        sparkle->playOnAwake = false;
        sparkle->looping = false;
        // Half a second at 40 per second emits about 20 particles, well below the limit of 40, and
        // the last of them fade about 1.5 seconds after the start.
        sparkle->duration = 0.5f;
        sparkle->rateOverTime = 40.0f;
        sparkle->startLifetime = 1.0f;
        sparkle->startSpeed = 1.5f;
        sparkle->shape = ParticleSystem::EmitShape::Sphere;
        sparkle->maxParticles = 40;
        state->interior.push_back(piece);
    }

    // Stays null when there is no camera manager, and state->hubCamera is then left untouched as
    // well.
    GameObject* salonCamera = nullptr;
    if (CameraManager* cams = services.cameraManager) {
        // Starts inactive, so building the salon does not add a second live view beside the hub's.
        // The position set below is relative to the camera manager's object.
        salonCamera = make(e, "cam_Salon", cams->gameObject(), false);
        salonCamera->setLocalPosition({0, 2.2f, -5.0f});
        salonCamera->setLocalEulerAngles({12, 0, 0});
        salonCamera->addComponent<VirtualCamera>();
        state->hubCamera = cams->cam_Hub;
    }
    state->mSalonUi = ui;
    state->salonCamera = salonCamera;
    // A missing blend controller leaves this null, just as a missing haptics manager does for the
    // vibration below.
    state->mainCamera = services.blendController ? services.blendController->gameObject() : nullptr;
    if (hub) {
        // These pointers are copied once, so the hub's own fields must be filled in before this
        // runs; later changes to them would not reach SalonState.
        state->coinsObj = hub->coinsObj;
        state->mainHubScene = hub->mainHubScene;
        state->fadeIn = hub->fadeIn;
    }
    state->audioClip = Resources::load<AudioClip>(clips::kSalonUpgrade);
    state->vibration = services.hapticsManager ? services.hapticsManager->vibration : nullptr;
}

// Builds three tabs from one table. Panels, active marks and progress displays all start hidden,
// so no tab is open until something selects one.
void buildTools(Engine& e, GameObject* flow, GameObject* canvas) {
    GameObject* screen = make(e, "ToolsScreen", canvas);
    auto* ui = screen->addComponent<ToolsUi>();
    button(e, "btn_back", screen, kBackRect, ui, [ui] { ui->_OnBackClicked(); });
    struct Kind {
        const char* name;
        float x;
        GameObject** panel;
        GameObject** content;
        GameObject** tab;
        GameObject** progress;
        const Template** templ;
        const char* templatePath;
        std::function<void()> onTab;
    };
    // Each row ties a tab to its fields in ToolsUi and to its entry template. The path must match
    // the one used at registration letter for letter.
    Kind kinds[] = {
        {"HandGlove", 90, &ui->panel_handGlove, &ui->content_handGlove, &ui->handGloveTab_active,
         &ui->progress_handGlove, &ui->pf_handGlove, "Prefab/UI/Tools/HandGloveEntry", [ui] { ui->GloveTab(); }},
        {"Apron", 400, &ui->panel_apron, &ui->content_apron, &ui->apronTab_active, &ui->progress_apron, &ui->pf_apron,
         "Prefab/UI/Tools/ApronEntry", [ui] { ui->ApronTab(); }},
        {"Sprinkler", 710, &ui->panel_sprinkler, &ui->content_sprinkler, &ui->sprinklerTab_active,
         &ui->progress_sprinkler, &ui->pf_sprinkler, "Prefab/UI/Tools/SprinklerEntry", [ui] { ui->SprinklerTab(); }},
    };
    for (Kind& k : kinds) {
        // Tabs start at y 1500, just clear of the panels, which run from 100 to 1480.
        Button* tab = button(e, std::string(k.name) + "Tab", screen, {k.x, 1500, 280, 160}, ui, k.onTab);
        text(e, "label", tab->gameObject(), tab->rect, k.name);
        *k.tab = make(e, "active", tab->gameObject(), false);
        *k.panel = panel(e, std::string("panel_") + k.name, screen, {60, 100, 960, 1380}, false);
        *k.content = panel(e, "content", *k.panel, {60, 100, 960, 1380});
        *k.progress = make(e, std::string("progress_") + k.name, screen, false);
        text(e, "text", *k.progress, {400, 1420, 280, 60});
        // Progress displays hang under the screen and not under their panel, so they have to be
        // shown and hidden separately. The text and this bar are children named "text" and
        // "progress".
        auto* fill = make(e, "progress", *k.progress)->addComponent<Image>();
        fill->rect = {400, 1400, 280, 20};
        fill->raycastTarget = false;
        *k.templ = Resources::load<Template>(k.templatePath);
    }
    flow->getComponent<ToolsState>()->mToolsUi = ui;
}

// Follows the same table pattern as the tools screen, but opens with the hair style tab already
// selected.
void buildCollection(Engine& e, GameObject* flow, GameObject* canvas) {
    GameObject* screen = make(e, "CollectionScreen", canvas);
    auto* ui = screen->addComponent<CollectionUi>();
    button(e, "btn_back", screen, kBackRect, ui, [ui] { ui->_OnBackClicked(); });
    // Spans the full width up to y 1480, where the panels end, and starts hidden like the snaps
    // tab it is named after.
    ui->backgrnd_snaps = panel(e, "backgrnd_snaps", screen, {0, 0, kScreenW, 1480}, false);
    struct Tab {
        const char* name;
        float x;
        GameObject** panel;
        GameObject** content;
        GameObject** active;
        GameObject** progress;
        bool shown;
        std::function<void()> onTab;
    };
    // The shown flag sets the active mark, the panel and the progress display together. Just one
    // row may have it set, otherwise two panels would start on top of each other.
    Tab tabs[] = {
        {"hairStyle", 90, &ui->panel_hairStyle, &ui->content_hairStyle, &ui->hairStyleTab_active,
         &ui->progress_hairStyle, true, [ui] { ui->StyleTab(); }},
        {"hairColor", 400, &ui->panel_hairColor, &ui->content_hairColor, &ui->hairColorTab_active,
         &ui->progress_hairColor, false, [ui] { ui->ColorTab(); }},
        {"snaps", 710, &ui->panel_snaps, &ui->content_snaps, &ui->snapTab_active, &ui->progress_snap, false,
         [ui] { ui->SnapTab(); }},
    };
    for (Tab& t : tabs) {
        Button* b = button(e, std::string(t.name) + "Tab", screen, {t.x, 1500, 280, 160}, ui, t.onTab);
        *t.active = make(e, "active", b->gameObject(), t.shown);
        *t.panel = panel(e, std::string("panel_") + t.name, screen, {60, 100, 960, 1380}, t.shown);
        *t.content = panel(e, "content", *t.panel, {60, 100, 960, 1380});
        *t.progress = make(e, std::string("progress_") + t.name, screen, t.shown);
    }
    // The loaded templates are kept in CollectionUi; no entries are created while the screen is
    // being built.
    ui->pf_hairStyle = Resources::load<Template>("Prefab/UI/Collection/HairStyleEntry");
    ui->pf_hairColor = Resources::load<Template>("Prefab/UI/Collection/HairColorEntry");
    ui->pf_snaps = Resources::load<Template>("Prefab/UI/Collection/SnapEntry");
    flow->getComponent<CollectionState>()->mCollectionUi = ui;
}

// Builds three switches from a table and three plain buttons below them, then hands the screen to
// SettingsState.
void buildSettings(Engine& e, GameObject* flow, GameObject* canvas) {
    GameObject* screen = make(e, "SettingsScreen", canvas);
    auto* ui = screen->addComponent<SettingsUi>();
    button(e, "btn_back", screen, kBackRect, ui, [ui] { ui->_OnBackClicked(); });
    // Each switch says what it really switches: the sound setting gates the effects, the
    // effects setting the music.
    struct Switch {
        const char* name;
        const char* label;
        float y;
        GameObject** mark;
        std::function<void()> onPress;
    };
    // The object names on the left do not always match the labels: btn_sfx is the one shown as
    // Music. Check the label and the callback before changing a row.
    Switch switches[] = {
        {"btn_haptics", "Vibration", 1300, &ui->img_hapticsActive, [ui] { ui->HapticsToggle(); }},
        {"btn_sound", "Sound effects", 1100, &ui->img_soundActive, [ui] { ui->SoundToggle(); }},
        {"btn_sfx", "Music", 900, &ui->img_sfxActive, [ui] { ui->SFXToggle(); }},
    };
    // Each "on" mark is created visible whatever the saved setting is, and its pointer is stored
    // in SettingsUi so that it can be switched.
    for (Switch& s : switches) {
        Button* b = button(e, s.name, screen, {190, s.y, 700, 160}, ui, s.onPress);
        text(e, "label", b->gameObject(), b->rect, s.label);
        *s.mark = make(e, "on", b->gameObject());
    }
    Button* settings = button(e, "btn_privacySettings", screen, {190, 650, 700, 140}, ui, [ui] { ui->ShowPrivacySettings(); });
    text(e, "label", settings->gameObject(), settings->rect, "Privacy settings");
    Button* policy = button(e, "btn_privacyPolicy", screen, {190, 650, 700, 140}, ui, [ui] { ui->ShowPrivacyPolicy(); });
    text(e, "label", policy->gameObject(), policy->rect, "Privacy policy");
    Button* terms = button(e, "btn_termsOfUse", screen, {190, 450, 700, 140}, ui, [ui] { ui->ShowTermsOfUse(); });
    text(e, "label", terms->gameObject(), terms->rect, "Terms of use");
    // SettingsUi receives the objects of the two privacy buttons, which occupy the same rectangle.
    // The terms button has a place of its own and is not handed over.
    ui->privacySettings = settings->gameObject();
    ui->privacyPolicy = policy->gameObject();
    flow->getComponent<SettingsState>()->mSettingsUi = ui;
}

} // namespace

// Fills the resource table under the paths the screens and states ask for. The icon folders here
// are prefixes, completed with the enum names.
void registerMetaScreenResources() {
    Resources::addTemplate("Prefab/UI/Tools/HandGloveEntry", [](GameObject& root) { toolEntry(root, false); });
    Resources::addTemplate("Prefab/UI/Tools/ApronEntry", [](GameObject& root) { toolEntry(root, true); });
    Resources::addTemplate("Prefab/UI/Tools/SprinklerEntry", [](GameObject& root) { toolEntry(root, false); });
    sprites<HandGlove>("Prefab/Tools/HandGloveIcons/");
    sprites<Apron>("Prefab/Tools/ApronIcons/");
    sprites<Sprinker>("Prefab/Tools/SprinklerIcons/");

    // This entry carries its image on the root itself, whereas the hair colour entry below keeps
    // it in a child named "img".
    Resources::addTemplate("Prefab/UI/Collection/HairStyleEntry", [](GameObject& root) {
        auto* img = root.addComponent<Image>();
        img->rect = gridCell(root, 1150);
        img->raycastTarget = false;
    });
    Resources::addTemplate("Prefab/UI/Collection/HairColorEntry", [](GameObject& root) {
        auto* img = make(root.engine(), "img", &root)->addComponent<Image>();
        // The cell comes from the root's place in the list. The image's own index is 0 in each
        // entry and would stack them all in the first cell.
        img->rect = gridCell(root, 1150);
        img->raycastTarget = false;
    });
    // Adds nothing to the root, but the path must still be registered because the collection
    // screen loads it.
    Resources::addTemplate("Prefab/UI/Collection/SnapEntry", [](GameObject&) {});
    sprites<HairCut>("Prefab/HairStyles/");
    sprites<HairColor>("Prefab/HairColors/");

    // Level 1 is the salon as built; levels 2 and up take the materials from the third on.
    for (int i = 2; i < EnumCount<Wall>; ++i) {
        // Uses the same base as the wall material made for the salon as built, then takes its name
        // from the enum value.
        Material m("Salon/Wall");
        m.setName(std::string(EnumName(static_cast<Wall>(i))));
        // The path comes from SalonState's own function, given the enum index and not the name, so
        // both sides agree on the key.
        Resources::addMaterial(SalonState::WallMaterialPath(i), std::move(m));
    }
    // Values 0 and 1 get no material here. If Floor had five values, only 2, 3 and 4 would be
    // registered.
    for (int i = 2; i < EnumCount<Floor>; ++i) {
        Material m("Salon/Floor");
        m.setName(std::string(EnumName(static_cast<Floor>(i))));
        Resources::addMaterial(SalonState::FloorMaterialPath(i), std::move(m));
    }
}

// Only the salon needs the services; the other three screens manage with the flow object and the
// canvas.
void buildMetaScreens(Engine& e, GameObject* flow, GameObject* canvas, const ServicesObjects& services) {
    buildSalon(e, flow, canvas, services);
    buildTools(e, flow, canvas);
    buildCollection(e, flow, canvas);
    buildSettings(e, flow, canvas);
}

} // namespace tressel

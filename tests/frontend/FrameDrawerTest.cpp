#include "frontend/FramePainter.h"
#include "frontend/GameWindow.h"
#include "frontend/LayoutCheck.h"
#include "frontend/SalonArt.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "play/GameRunner.h"
#include "play/InputRecording.h"
#include "play/AutoPlayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace tressel {
namespace {

constexpr std::uint32_t kBackdrop = 0xEDE0D6FF;
constexpr std::uint32_t kButton = 0xE87394FF;

TEST(ScreenMapping, LetterboxesAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // Portrait at the game's shape, wider than it (bars left and right), taller (bars above and below).
    for (const Case& c : {Case{540, 960, 0.5f, 0, 0}, Case{1000, 960, 0.5f, 230, 0}, Case{540, 1200, 0.5f, 0, 120}}) {
        const auto m = ScreenMapping::fit(1080, 1920, c.w, c.h);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(m.offsetY, c.offsetY);
        // The game's y grows upwards: its bottom-left corner is the output's lower-left of the picture.
        const auto box = m.toOutput({0, 0, 100, 200});
        EXPECT_FLOAT_EQ(box.x, c.offsetX);
        EXPECT_FLOAT_EQ(box.y + box.h, c.offsetY + 960);
        EXPECT_EQ(m.toGame(c.offsetX + 270, c.offsetY + 810), (Vec2{540, 300}));
        // A point in the bars is held at the edge of the game's screen.
        EXPECT_EQ(m.toGame(-50, -50), (Vec2{0, 1920}));
        EXPECT_EQ(m.toGame(static_cast<float>(c.w) + 50, static_cast<float>(c.h) + 50), (Vec2{1080, 0}));
    }
}

TEST(WindowInput, AClickWithinOneFrameIsAPressAndARelease) {
    WindowInput input;
    const auto m = ScreenMapping::fit(1080, 1920, 540, 960);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 810;
    input.take(e, m);
    e.type = SDL_MOUSEBUTTONUP;
    input.take(e, m);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.take(key, m);
    const InputFrame down = input.poll(1);
    EXPECT_TRUE(down.pointerHeld);
    EXPECT_EQ(down.pointerPosition, (Vec2{540, 300}));
    EXPECT_EQ(down.keysHeld, std::vector<Key>{Key::Escape});
    EXPECT_FALSE(input.poll(2).pointerHeld) << "released on the next frame";
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    input.take(right, m);
    EXPECT_FALSE(input.poll(3).pointerHeld) << "only the left button is the finger";
}

struct Drawing : ::testing::Test {
    FontLibrary fonts;
    Engine engine;
    FramePixels px;
    void SetUp() override {
        if (!fonts.load()) GTEST_SKIP() << fonts.error();
    }
    void draw() {
        FramePainter drawer(fonts);
        std::string error;
        ASSERT_TRUE(drawOffscreen(engine, drawer, 540, 960, px, error)) << error;
    }
    // The pixel at a point of the game's screen.
    std::uint32_t at(float x, float y) const {
        const Vec2 p{x, y};
        const auto m = ScreenMapping::fit(1080, 1920, 540, 960);
        const auto b = m.toOutput({p.x, p.y, 0, 0});
        return px.at(static_cast<int>(b.x), static_cast<int>(b.y) - 1);
    }
    void mainCamera() {
        GameObject* eye = engine.createObject("Main Camera");
        eye->setTag("MainCamera");
        eye->addComponent<Camera>();
    }
    template <class T>
    T* element(const char* name, Rect rect, GameObject* parent = nullptr) {
        auto* e = engine.createObject(name, parent)->addComponent<T>();
        e->rect = rect;
        return e;
    }
};

TEST_F(Drawing, WidgetsInDrawingOrderWithTheirLooks) {
    element<Button>("usable", {0, 0, 500, 200});
    element<Button>("unusable", {580, 0, 500, 200})->interactable = false;
    auto* bar = element<Image>("bar", {0, 400, 1000, 100});
    bar->color = {0, 1, 0, 1};
    bar->fillAmount = 0.25f;
    auto* hidden = element<Image>("hidden", {0, 600, 1080, 100});
    hidden->color = {1, 0, 0, 1};
    hidden->gameObject()->setActive(false);
    // A later sibling draws over an earlier one; a higher sorting order over everything.
    auto* top = element<Image>("top", {0, 800, 500, 200});
    top->color = {0, 0, 1, 1};
    top->sortingOrder = 5;
    auto* later = element<Image>("later", {0, 800, 1080, 200});
    later->color = {1, 1, 0, 1};
    auto* backdrop = element<Image>("backdrop", {0, 1200, 1080, 200});
    backdrop->color = {0, 0, 0, 0.6f};
    draw();

    EXPECT_EQ(at(20, 20), kButton);
    EXPECT_NE(at(600, 20), kButton) << "an unusable button looks unusable";
    EXPECT_NE(at(600, 20), kBackdrop);
    EXPECT_EQ(at(100, 450), 0x00FF00FFu);
    EXPECT_NE(at(500, 450), 0x00FF00FFu) << "a quarter filled";
    EXPECT_NE(at(500, 450), kBackdrop) << "the gauge's track shows beyond its fill";
    EXPECT_EQ(at(500, 650), kBackdrop) << "hidden elements are not drawn";
    EXPECT_EQ(at(100, 900), 0x0000FFFFu);
    EXPECT_EQ(at(900, 900), 0xFFFF00FFu);
    const std::uint32_t dimmed = at(500, 1300);
    EXPECT_LT(dimmed >> 24, 0xEDu * 6 / 10) << "the backdrop darkens what is beneath";
    EXPECT_GT(dimmed >> 24, 0u);
}

TEST_F(Drawing, TheSceneThroughTheMainCameraFarthestFirstWithParticlesAsDots) {
    mainCamera();
    auto shape = [&](const char* name, Vec3 at, Vec3 size, Color c) {
        GameObject* o = engine.createObject(name);
        o->setPosition(at);
        o->setLocalScale(size);
        auto material = Material::create("Lit");
        material->setColor("_BaseColor", c);
        o->addComponent<MeshRenderer>()->setSharedMaterial(material);
        return o;
    };
    // Straight ahead: a near green one over a far, larger red one.
    shape("far", {0, 0, 10}, {4, 4, 4}, {1, 0, 0, 1});
    shape("near", {0, 0, 4}, {0.5f, 0.5f, 0.5f}, {0, 1, 0, 1});
    shape("behind", {2, 0, -4}, {4, 4, 4}, {0, 0, 1, 1});
    shape("hidden", {-1, 0, 10}, {1, 1, 1}, {1, 1, 0, 1})->setActive(false);
    GameObject* emitter = engine.createObject("Sparkles");
    emitter->setPosition({0.8f, 0.8f, 5});
    auto* sparkles = emitter->addComponent<ParticleSystem>();
    sparkles->playOnAwake = false;
    sparkles->startSpeed = 0;
    sparkles->startColor = {1, 1, 1, 1};
    sparkles->startSize = 0.05f;
    sparkles->emit(1);
    draw();

    auto rgb = [](std::uint32_t p) { return std::array<int, 3>{int(p >> 24), int(p >> 16 & 0xff), int(p >> 8 & 0xff)}; };
    const auto middle = rgb(at(540, 960));
    EXPECT_EQ(middle[0], 0);
    EXPECT_GT(middle[1], 150) << "the near shape covers the far one";
    const auto far = rgb(at(540 + 300, 960));
    EXPECT_GT(far[0], 150) << "the far shape around it";
    EXPECT_EQ(far[1], 0);
    // Shaded: the top of the far shape is lighter than its bottom.
    EXPECT_GT(rgb(at(540, 960 + 250))[0], rgb(at(540, 960 - 250))[0]);
    EXPECT_EQ(at(1000, 960), kBackdrop) << "what is behind the camera is not drawn";
    const Vec3 hiddenAt = Camera::main(engine)->worldToScreenPoint({-1, 0, 10});
    EXPECT_EQ(rgb(at(hiddenAt.x, hiddenAt.y))[1], 0) << "the hidden one is not drawn over the far one";
    // The particle: where the camera sees its position.
    const Vec3 dot = Camera::main(engine)->worldToScreenPoint({0.8f, 0.8f, 5});
    EXPECT_EQ(at(dot.x, dot.y), 0xFFFFFFFFu);
}

// A shape turned in the picture's plane is drawn turned: an iron stood up is taller than wide.
TEST_F(Drawing, AShapeTurnedInThePicturesPlaneIsDrawnTurned) {
    mainCamera();
    GameObject* iron = engine.createObject("Iron");
    iron->setPosition({0, 0, 4});
    iron->setLocalEulerAngles({0, 0, 90});
    auto* r = iron->addComponent<MeshRenderer>();
    r->meshSize = {1.6f, 0.4f, 0.1f};
    auto material = Material::create("Lit");
    material->setColor("_BaseColor", {0.45f, 0.3f, 0.55f, 1});
    r->setSharedMaterial(material);
    FramePainter drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.object < 0 || list.objects[static_cast<std::size_t>(cmd.object)] != "Iron") continue;
        ASSERT_EQ(cmd.kind, DrawKind::Polygon);
        for (int i = cmd.first; i < cmd.first + cmd.count; ++i) {
            const Vec2 p = list.points[static_cast<std::size_t>(i)];
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    EXPECT_GT(bottom - top, (right - left) * 3) << "stood up, not lying flat";
}

// A painted mesh shows its texels over its mesh's extent, paint included, as it is now.
// A texel as hair shows it: each channel the texel's, lit or shaded alike (a lock's light and shade).
bool shadeOfTexel(std::uint32_t pixel, std::uint32_t texel) {
    float light = -1;
    for (int shift : {24, 16, 8}) {
        const float got = static_cast<float>((pixel >> shift) & 0xff), want = static_cast<float>((texel >> shift) & 0xff);
        const float k = got / want;
        if (k < 0.78f || k > 1.1f || (light >= 0 && std::abs(k - light) > 0.05f)) return false;
        light = k;
    }
    return true;
}

TEST_F(Drawing, APaintedMeshShowsItsTexelsAsTheyAreNow) {
    mainCamera();
    Texture texture;
    texture.allocate(2, 2, {200, 40, 40, 255});
    texture.setTexel(1, 0, {40, 200, 40, 255});
    GameObject* strand = engine.createObject("Strand");
    strand->setPosition({0, 0, 3});
    auto* r = strand->addComponent<SkinnedMeshRenderer>();
    r->meshSize = {1, 2, 0.1f};
    auto material = Material::create("Hair");
    material->setColor("_BaseColor", {0, 0, 1, 1});
    material->setTexture("_MainTex", &texture);
    r->setSharedMaterial(material);
    const Vec3 c = Camera::main(engine)->worldToScreenPoint({0, 0, 3});
    const Vec3 corner = Camera::main(engine)->worldToScreenPoint({0.5f, 1, 3});
    const float dx = (corner.x - c.x) * 0.5f, dy = (corner.y - c.y) * 0.5f;
    draw();
    EXPECT_TRUE(shadeOfTexel(at(c.x - dx, c.y + dy), 0xC82828FFu)) << "row 0 at the top, left texel";
    EXPECT_TRUE(shadeOfTexel(at(c.x + dx, c.y + dy), 0x28C828FFu)) << "row 0 at the top, right texel";
    EXPECT_TRUE(shadeOfTexel(at(c.x + dx, c.y - dy), 0xC82828FFu));
    EXPECT_EQ(at(c.x + dx * 2.4f, c.y), kBackdrop) << "only over the mesh's extent";
    texture.setTexel(0, 1, {250, 250, 250, 255});
    draw();
    EXPECT_TRUE(shadeOfTexel(at(c.x - dx, c.y - dy), 0xFAFAFAFFu)) << "paint shows at the next frame";
    // A cut clips the mesh from the right: the part that is left shows, the rest is gone.
    material->setFloat("_clipHorizontal", 0.5f);
    draw();
    EXPECT_TRUE(shadeOfTexel(at(c.x - dx, c.y + dy), 0xC82828FFu));
    EXPECT_EQ(at(c.x + dx, c.y + dy), kBackdrop);
}

// A foam patch is drawn while it has foam on it, and not before it has any or once it is gone.
TEST_F(Drawing, FoamShowsOnlyWhileItHasBuiltUp) {
    mainCamera();
    GameObject* patch = engine.createObject("Foam");
    patch->setPosition({0, 0, 3});
    auto* r = patch->addComponent<MeshRenderer>();
    r->meshSize = {1, 1, 0.1f};
    auto material = Material::create("Shader Graphs/Foam");
    material->setColor("_BaseColor", {0, 1, 0, 1});
    material->setFloat("_FoamOp", 0);
    r->setSharedMaterial(material);
    for (const float op : {0.0f, 0.4f, 1.0f, 0.0f}) {
        material->setFloat("_FoamOp", op);
        draw();
        if (op > 0) EXPECT_NE(at(540, 960), kBackdrop) << "foam at " << op;
        else EXPECT_EQ(at(540, 960), kBackdrop) << "no foam";
    }
}

TEST_F(Drawing, BestFitTakesTheLargestSizeThatFits) {
    FramePainter drawer(fonts);
    const Rect wide{0, 0, 1000, 200}, narrow{0, 0, 120, 200};
    EXPECT_EQ(drawer.fittedSize("Day 4", 36, false, 10, 90, narrow), 36) << "without best fit the own size";
    EXPECT_EQ(drawer.fittedSize("Day 4", 36, true, 10, 90, wide), 90);
    const int fitted = drawer.fittedSize("Day 4", 36, true, 10, 90, narrow);
    EXPECT_LT(fitted, 90);
    EXPECT_GT(fitted, 10);
    EXPECT_EQ(drawer.fittedSize("a much longer label than fits", 36, true, 10, 90, narrow), 10) << "the smallest when none fits";
    EXPECT_GT(drawer.fittedSize("日本語のテキスト", 36, true, 10, 90, wide), 10) << "the CJK face measures too";
    EXPECT_EQ(FontLibrary::faceFor("Día"), FontLibrary::Face::Latin);
    EXPECT_EQ(FontLibrary::faceFor("Привет"), FontLibrary::Face::Latin);
    for (const char* cjk : {"日本", "한국어", "中文", "Level 日"}) EXPECT_EQ(FontLibrary::faceFor(cjk), FontLibrary::Face::Cjk) << cjk;
    EXPECT_EQ(FontLibrary::faceFor("\xff\xfe broken"), FontLibrary::Face::Latin);
}

// Any back end's measure lays the list out: best fit and the texts' sizes follow what it says,
// so a browser's canvas fonts fit as the desktop's do. A face that cannot say keeps the smallest.
TEST(FrameDrawerMeasure, BestFitFollowsTheBackEndsMeasure) {
    struct Fixed : TextMeasure {
        float perChar = 0.5f;
        int calls = 0;
        TextSize measure(const std::string& text, DrawFace face, int pixelSize) override {
            ++calls;
            if (face == DrawFace::Cjk) return {};
            return {perChar * static_cast<float>(text.size()) * static_cast<float>(pixelSize), static_cast<float>(pixelSize)};
        }
    };
    Fixed narrowFont, wideFont;
    wideFont.perChar = 1;
    FrameDrawer narrow(narrowFont), wide(wideFont);
    const Rect box{0, 0, 100, 200};
    EXPECT_EQ(narrow.fittedSize("abcd", 36, true, 10, 90, box), 50) << "4 x 0.5 x 50 = 100 wide";
    EXPECT_EQ(wide.fittedSize("abcd", 36, true, 10, 90, box), 25);
    EXPECT_EQ(narrow.fittedSize("日本", 36, true, 10, 90, box), 10);
    const int calls = narrowFont.calls;
    EXPECT_EQ(narrow.fittedSize("abcd", 36, true, 10, 90, box), 50);
    EXPECT_EQ(narrowFont.calls, calls) << "a fit once found is kept";
    EXPECT_EQ(faceFor("Level 日"), DrawFace::Cjk);
    EXPECT_EQ(faceFor("\xff\xfe broken"), DrawFace::Latin);
}

// The list says what is drawn without a window: texts with their face, size and box, named by
// their objects, and the controls with what marks them: a label, an icon for what they do, or
// (neither) their name as a caption.
TEST_F(Drawing, TheListNamesTextsAndControlsWithoutAWindow) {
    element<Button>("btn_play", {100, 100, 400, 200});
    auto* label = element<Text>("Label", {100, 100, 400, 200}, element<Button>("Buy", {580, 100, 400, 200})->gameObject());
    label->text = "Buy 日本";
    label->fontSize = 40;
    element<Button>("btn_mystery", {100, 500, 400, 200});
    // A label without a rectangle of its own fills its control's.
    element<Text>("Label", {}, element<Button>("Stretched", {580, 500, 400, 200})->gameObject())->text = "Go";
    FramePainter drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);
    ASSERT_EQ(list.controls.size(), 4u);
    EXPECT_TRUE(list.controls[0].icon);
    EXPECT_FALSE(list.controls[0].labelled);
    EXPECT_TRUE(list.controls[1].labelled);
    EXPECT_EQ(list.objects[static_cast<std::size_t>(list.controls[1].object)], "Buy");
    EXPECT_FALSE(list.controls[2].labelled || list.controls[2].icon) << "a name is no label";
    const auto texts = list.textCommands();
    ASSERT_EQ(texts.size(), 3u);
    const DrawText& shown = list.texts[static_cast<std::size_t>(texts[0]->text)];
    EXPECT_EQ(shown.text, "Buy 日本");
    EXPECT_EQ(shown.face, DrawFace::Cjk);
    EXPECT_EQ(shown.pixelSize, 20) << "the game's 40 at half the size";
    EXPECT_GT(shown.width, 0);
    EXPECT_EQ(list.objects[static_cast<std::size_t>(texts[0]->object)], "Buy/Label");
    EXPECT_FLOAT_EQ(texts[0]->box.x, 50);
    EXPECT_FLOAT_EQ(texts[0]->box.y, 810) << "y down from the top";
    EXPECT_EQ(list.texts[static_cast<std::size_t>(texts[1]->text)].text, "mystery") << "the caption of an unmarked control";
    EXPECT_FLOAT_EQ(texts[2]->box.x, 290);
}

// The hints a newcomer follows: the guide line along the cut's waypoints while it is shown, and
// the hand on a tutorial sign instead of a blank panel.
TEST_F(Drawing, GuideLineAndTutorialHandAreDrawnWhileShown) {
    mainCamera();
    GameObject* hair = engine.createObject("Hair");
    GameObject* mesh = engine.createObject("TrimMesh", hair);
    for (int i = 0; i < 3; ++i)
        engine.createObject("Waypoint" + std::to_string(i), mesh)->setPosition({0.4f - 0.4f * static_cast<float>(i), 0, 4});
    GameObject* line = engine.createObject("BlinkingLine", hair);
    element<Image>("TutorialSign", {440, 700, 200, 200});
    auto named = [](const DrawList& list, const char* name, DrawKind kind) {
        int n = 0;
        for (const DrawCommand& c : list.commands)
            n += c.kind == kind && c.object >= 0 && list.objects[static_cast<std::size_t>(c.object)] == name ? 1 : 0;
        return n;
    };
    FramePainter drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);
    EXPECT_GT(named(list, "BlinkingLine", DrawKind::Line), 2) << "dashes along the cut";
    EXPECT_GT(named(list, "TutorialSign", DrawKind::Line), 0) << "the hand's finger";
    line->setActive(false);
    drawer.build(engine, 540, 960, list);
    EXPECT_EQ(named(list, "BlinkingLine", DrawKind::Line), 0);
}

// A locked swatch offered through an advertisement: veiled, with its lock, and the play badge
// over everything else of the swatch, its colour included.
TEST_F(Drawing, ALockedOfferShowsItsLockAndAPlayBadgeOverTheSwatch) {
    GameObject* swatch = engine.createObject("pf_3");
    element<Image>("lock", {0, 0, 120, 120}, swatch);
    element<Image>("lockIcon", {40, 40, 40, 40}, swatch);
    element<Button>("btn_rv", {0, 0, 120, 120}, swatch);
    element<Image>("color", {10, 10, 100, 100}, swatch)->color = {0, 0, 1, 1};
    FramePainter drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);
    auto last = [&](const char* name) {
        int at = -1;
        for (std::size_t i = 0; i < list.commands.size(); ++i)
            if (list.commands[i].object >= 0 && list.objects[static_cast<std::size_t>(list.commands[i].object)] == name)
                at = static_cast<int>(i);
        return at;
    };
    ASSERT_GE(last("pf_3/lockIcon"), 0);
    EXPECT_GT(last("pf_3/btn_rv"), last("pf_3/color")) << "the badge over the swatch's colour";
    ASSERT_EQ(list.controls.size(), 1u);
    EXPECT_TRUE(list.controls[0].icon);
    EXPECT_TRUE(checkLayout(list).empty());
}

// Drawing only reads the game: a run drawn every few frames plays exactly as one never drawn.
TEST(FrameDrawerReadsOnly, ARunDrawnAsItGoesPlaysTheSame) {
    FontLibrary fonts;
    if (!fonts.load()) GTEST_SKIP() << fonts.error();
    // A recorded run, then its replay drawn every few frames.
    std::string error;
    const std::string path = (std::filesystem::temp_directory_path() / ("tressel-drawn-" + std::to_string(getpid()) + ".jsonl")).string();
    std::vector<std::string> plain;
    std::map<std::string, KeyValueStore::Value> plainSave;
    {
        GameRunner runner(GameRunner::Options::seeded(2, {}, "ready"));
        InputRecorder recorder;
        ASSERT_TRUE(recorder.attach(runner, path, "ready"));
        runner.boot();
        AutoPlayer::Options o;
        o.levels = 2;
        AutoPlayer player(runner, o);
        ASSERT_TRUE(player.run());
        ASSERT_TRUE(recorder.finish());
        plain = Services::transcript().lines();
        plainSave = runner.store().all();
    }
    const auto rec = InputRecording::load(path, error);
    ASSERT_TRUE(rec) << error;
    InputReplay replay(*rec, {});
    ASSERT_TRUE(replay.start());
    FramePainter drawer(fonts);
    FramePixels px;
    int drawnFrames = 0;
    while (replay.step())
        if (replay.framesPlayed() % 15 == 0) {
            ASSERT_TRUE(drawOffscreen(replay.runner().engine(), drawer, 270, 480, px, error)) << error;
            ++drawnFrames;
        }
    EXPECT_GT(drawnFrames, 50);
    EXPECT_EQ(Services::transcript().lines(), plain);
    EXPECT_EQ(replay.runner().store().all(), plainSave);
    std::filesystem::remove(path);
}

} // namespace
} // namespace tressel

namespace tressel {
namespace {

// Read from the list alone: a strand is a lock of its texels' rows, root to tip, narrowing at its
// tip; a cut leaves only its part left of the cut; a head shows two eyes (their whites and irises).
TEST_F(Drawing, HairIsDrawnAsTaperedLocksOfItsTexelsAndTheHeadHasAFace) {
    mainCamera();
    Texture texture;
    texture.allocate(4, 12, {200, 40, 40, 255});
    GameObject* mesh = engine.createObject("StraightHair");
    GameObject* strand = engine.createObject("Strand0", mesh);
    strand->setPosition({0, 0, 3});
    auto* r = strand->addComponent<SkinnedMeshRenderer>();
    r->meshSize = {0.2f, 1.2f, 0.02f};
    auto material = Material::create("Hair");
    material->setTexture("_MainTex", &texture);
    r->setSharedMaterial(material);
    GameObject* head = engine.createObject("Head");
    head->setPosition({1.2f, 0, 3.2f});
    head->addComponent<MeshRenderer>()->meshSize = {0.44f, 0.56f, 0.3f};
    FrameDrawer drawer(fonts);
    DrawList list;
    auto commandsOf = [&](const char* name, DrawKind kind) {
        std::vector<DrawCommand> out;
        for (const DrawCommand& cmd : list.commands)
            if (cmd.object >= 0 && list.objects[static_cast<std::size_t>(cmd.object)].ends_with(name) && cmd.kind == kind)
                out.push_back(cmd);
        return out;
    };
    drawer.build(engine, 540, 960, list);
    const std::vector<DrawCommand> bands = commandsOf("Strand0", DrawKind::Quad);
    ASSERT_GE(bands.size(), 3u);
    float rows = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(list.textures[static_cast<std::size_t>(bands[i].texture)].identity, &texture);
        EXPECT_FLOAT_EQ(bands[i].source.y, rows) << "the texels' rows run down the lock in order";
        rows += bands[i].source.h;
        if (i > 0) {
            EXPECT_GT(bands[i].box.y, bands[i - 1].box.y);
        }
    }
    EXPECT_FLOAT_EQ(rows, 12) << "every row of texels is on the lock";
    EXPECT_LT(bands.back().box.w, bands[bands.size() / 2].box.w * 0.6f) << "the tip tapers";

    material->setFloat("_clipHorizontal", 0.5f);
    drawer.build(engine, 540, 960, list);
    const DrawCommand middle = commandsOf("Strand0", DrawKind::Quad)[bands.size() / 2];
    EXPECT_NEAR(middle.box.x + middle.box.w * middle.shown, bands[bands.size() / 2].box.x + bands[bands.size() / 2].box.w * 0.5f, 2.0f)
        << "a cut halfway leaves the left half";

    int whites = 0, irises = 0;
    for (const DrawCommand& cmd : commandsOf("Head", DrawKind::Ellipse)) {
        whites += cmd.color == DrawColor{252, 252, 250, 255} ? 1 : 0;
        irises += cmd.color.r < 120 && cmd.color.a == 255 ? 1 : 0;
    }
    EXPECT_EQ(whites, 2) << "two eyes";
    EXPECT_GE(irises, 2);
    EXPECT_FALSE(commandsOf("Head", DrawKind::Line).empty()) << "brows and a mouth";
}

} // namespace
} // namespace tressel

namespace tressel {
namespace {

// The commands drawn for one object of the list, by the end of its name.
std::vector<DrawCommand> commandsOf(const DrawList& list, std::string_view name) {
    std::vector<DrawCommand> out;
    for (const DrawCommand& cmd : list.commands)
        if (cmd.object >= 0 && list.objects[static_cast<std::size_t>(cmd.object)].ends_with(name)) out.push_back(cmd);
    return out;
}

// What a picture is made of, to tell two pictures apart: each command's kind and colour.
std::vector<std::pair<DrawKind, std::uint32_t>> looks(const std::vector<DrawCommand>& commands) {
    std::vector<std::pair<DrawKind, std::uint32_t>> out;
    for (const DrawCommand& cmd : commands) out.emplace_back(cmd.kind, cmd.color.packed());
    return out;
}

bool wears(const std::vector<DrawCommand>& commands, DrawColor colour) {
    return std::any_of(commands.begin(), commands.end(), [&](const DrawCommand& c) { return c.color == colour; });
}

// An offer's picture is drawn from the item it offers: two accessories are two pictures, a glove
// wears the colour the salon paints it in, a picture without a rectangle of its own fills its
// button's, and one without any place shows all the same; once chosen, the item in the scene is
// drawn as itself. A sprite of no item draws none of these.
TEST_F(Drawing, AnOffersPictureIsDrawnFromItsOwnItem) {
    struct Offered {
        const char* object;
        const char* sprite;
    };
    const Offered offers[] = {{"bow", "acces2"}, {"crown", "acces4"}, {"lock", "extension1"}, {"lock2", "extension3"},
                              {"glove", "GloveB"}, {"prop", "3"}, {"other", "NotAnItem"},
                              // The collection's entries: two cuts, a colour.
                              {"cutU", "UC"}, {"cutE", "ShapeE"}, {"colour", "Dark_Red"}};
    std::vector<Sprite> sprites(std::size(offers));
    float x = 0;
    for (std::size_t i = 0; i < std::size(offers); ++i) {
        sprites[i].name = offers[i].sprite;
        auto* b = element<Button>(offers[i].object, {x, 500, 150, 150});
        element<Image>("img", {}, b->gameObject())->sprite = &sprites[i];
        x += 150;
    }
    // The accessory chosen, on its way to her head, is that accessory too.
    mainCamera();
    GameObject* chosen = engine.createObject("acces2", engine.createObject("AccessoryHolder"));
    chosen->setPosition({0, 0, 3});
    chosen->addComponent<MeshRenderer>()->meshSize = {0.3f, 0.24f, 0.02f};
    // A reward's picture of the tool it unlocks, given no place on the screen, still shows.
    Sprite unlocked;
    unlocked.name = "ApronB";
    element<Image>("unlocked", {})->sprite = &unlocked;
    // The glove's colour is its skin texture's; one the content has not registered is made here.
    const std::string skin = "Prefab/Tools/GloveTextures/2";
    const bool registered = Resources::exists(skin);
    if (!registered) {
        Texture t;
        t.allocate(4, 4, {20, 200, 90, 255});
        Resources::add<Texture>(skin, std::move(t));
    }
    const Rgba8 texel = Resources::load<Texture>(skin)->texel(2, 2);
    FrameDrawer drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);
    if (!registered) Resources::remove(skin);

    const auto bow = commandsOf(list, "bow/img"), crown = commandsOf(list, "crown/img");
    ASSERT_GT(bow.size(), 3u) << "a picture, not a square";
    ASSERT_GT(crown.size(), 3u);
    EXPECT_NE(looks(bow), looks(crown)) << "two accessories, two pictures";
    EXPECT_NE(looks(commandsOf(list, "lock/img")), looks(commandsOf(list, "lock2/img"))) << "two extensions in their own colours";
    EXPECT_TRUE(wears(commandsOf(list, "glove/img"), {texel.r, texel.g, texel.b, 255}));
    EXPECT_GT(commandsOf(list, "prop/img").size(), 3u);
    EXPECT_TRUE(commandsOf(list, "other/img").size() <= 1u) << "no item, no picture of one";
    EXPECT_GT(commandsOf(list, "cutU/img").size(), 3u);
    auto corners = [&](const char* name) {
        std::vector<int> counts;
        for (const DrawCommand& c : commandsOf(list, name)) counts.push_back(c.count);
        return counts;
    };
    EXPECT_NE(corners("cutU/img"), corners("cutE/img")) << "each cut its own silhouette";
    const Color red = Progress::GetHairHexColor(HairColor::Dark_Red);
    EXPECT_TRUE(wears(commandsOf(list, "colour/img"), DrawColor::of(red)));
    EXPECT_GT(commandsOf(list, "unlocked").size(), 3u);
    const auto worn = commandsOf(list, "AccessoryHolder/acces2");
    ASSERT_GT(worn.size(), 3u);
    EXPECT_EQ(looks(worn), looks({bow.begin() + 2, bow.end()})) << "the bow it was offered as, without its tile and ground";
    const ScreenMapping m = ScreenMapping::fit(1080, 1920, 540, 960);
    const auto button = m.toOutput({0, 500, 150, 150});
    for (const DrawCommand& c : bow)
        if (c.kind == DrawKind::Fill) {
            EXPECT_GE(c.box.x, button.x - 0.5f);
            EXPECT_LE(c.box.x + c.box.w, button.x + button.w + 0.5f) << "inside its button";
        }
    EXPECT_TRUE(checkLayout(list).empty());
}

// The salon's furniture: a piece is drawn once built, in the look of the salon's interior level,
// and a piece not built is not drawn.
TEST_F(Drawing, InteriorPiecesShowOnceBuiltAndLookRicherAtAHigherLevel) {
    mainCamera();
    GameObject* look = engine.createObject("SalonLook");
    look->setPosition({0, 0, 4});
    engine.createObject("Wall_Back", look)->addComponent<MeshRenderer>()->meshSize = {7, 4, 0.1f};
    std::vector<GameObject*> pieces;
    for (int k = 1; k <= 5; ++k) {
        pieces.push_back(engine.createObject("InteriorPiece" + std::to_string(k), look));
        pieces.back()->setActive(false);
    }
    FrameDrawer drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(commandsOf(list, "InteriorPiece" + std::to_string(k)).empty()) << "none built";

    // Level 3: the first two pieces.
    pieces[0]->setActive(true);
    pieces[1]->setActive(true);
    drawer.build(engine, 540, 960, list);
    const auto mirror = commandsOf(list, "InteriorPiece1"), chair = commandsOf(list, "InteriorPiece2");
    EXPECT_GT(mirror.size(), 5u);
    EXPECT_GT(chair.size(), 5u);
    EXPECT_TRUE(commandsOf(list, "InteriorPiece3").empty());
    // Level 6: every piece, the first ones in a richer look with more to them.
    for (GameObject* p : pieces) p->setActive(true);
    drawer.build(engine, 540, 960, list);
    const auto richMirror = commandsOf(list, "InteriorPiece1");
    EXPECT_GT(richMirror.size(), mirror.size()) << "more detail";
    EXPECT_NE(looks(commandsOf(list, "InteriorPiece2")), looks(chair)) << "another look";
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(commandsOf(list, "InteriorPiece" + std::to_string(k)).empty());
}

// The shower's water shows while it runs, from its head down the way its spray points, and
// moves on with the frame; nothing of it while the water is off.
TEST_F(Drawing, TheShowersSprayRunsOnlyWhileTheWaterRuns) {
    mainCamera();
    GameObject* head = engine.createObject("ShowerHand");
    head->setPosition({0, 0, 3});
    head->addComponent<MeshRenderer>()->meshSize = {0.12f, 0.12f, 0.05f};
    GameObject* sprayObject = engine.createObject("Spray", head);
    sprayObject->setLocalEulerAngles({90, 0, 0});
    auto* spray = sprayObject->addComponent<ParticleSystem>();
    spray->startSpeed = 0.5f;
    spray->startLifetime = 0.5f;
    spray->stop(); // it played when it was made
    FrameDrawer drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);
    EXPECT_TRUE(commandsOf(list, "ShowerHand/Spray").empty()) << "off";
    spray->play();
    drawer.build(engine, 540, 960, list);
    const auto water = commandsOf(list, "ShowerHand/Spray");
    ASSERT_GT(water.size(), 6u);
    const auto headCommands = commandsOf(list, "ShowerHand");
    ASSERT_FALSE(headCommands.empty());
    float headBottom = -1e9f;
    for (const DrawCommand& c : list.commands)
        if (c.object >= 0 && list.objects[static_cast<std::size_t>(c.object)].ends_with("ShowerHand") && c.kind == DrawKind::Polygon)
            for (int i = c.first; i < c.first + c.count; ++i) headBottom = std::max(headBottom, list.points[static_cast<std::size_t>(i)].y);
    float reach = -1e9f;
    for (const DrawCommand& c : water) reach = std::max(reach, std::max(c.from.y, c.to.y));
    EXPECT_GT(reach, headBottom) << "falling below the head, as its spray points down";
    spray->stop();
    drawer.build(engine, 540, 960, list);
    EXPECT_TRUE(commandsOf(list, "ShowerHand/Spray").empty()) << "off again";

    DrawList a, b;
    addShowerSpray(a, {100, 100}, {0, 1}, 200, 80, 10, 0);
    addShowerSpray(b, {100, 100}, {0, 1}, 200, 80, 11, 0);
    ASSERT_EQ(a.commands.size(), b.commands.size());
    bool moved = false;
    for (std::size_t i = 0; i < a.commands.size(); ++i) moved = moved || a.commands[i].from.y != b.commands[i].from.y;
    EXPECT_TRUE(moved) << "the drops move on from one frame to the next";
}

bool overlapsBox(const DrawBox& a, const DrawBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::vector<std::size_t> commandsNamed(const DrawList& list, std::string_view suffix, DrawKind kind) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == kind && c.object >= 0 && list.objects[static_cast<std::size_t>(c.object)].ends_with(suffix)) out.push_back(i);
    }
    return out;
}

// The customer faces the camera while her hair is cut: the hair the scissors work on hangs behind
// her face, so nothing but her own face is drawn over her eyes, and her hair shows beside them.
TEST_F(Drawing, HerFaceShowsInFrontOfTheHairBeingCut) {
    GameRunner runner(GameRunner::Options::seeded(1, {}, "ready"));
    runner.boot();
    runner.run(120);
    FrameDrawer drawer(fonts);
    DrawList list;
    drawer.build(runner.engine(), 540, 960, list);
    ASSERT_FALSE(commandsNamed(list, "Scissors", DrawKind::Polygon).empty()) << "trimming: " << runner.describe();
    std::vector<std::size_t> whites;
    for (std::size_t i : commandsNamed(list, "/Head", DrawKind::Ellipse))
        if (list.commands[i].color == DrawColor{252, 252, 250, 255}) whites.push_back(i);
    ASSERT_EQ(whites.size(), 2u);
    const int head = list.commands[whites[0]].object;
    bool hairBeside = false;
    for (std::size_t eye : whites) {
        const DrawBox& at = list.commands[eye].box;
        for (std::size_t i = eye + 1; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            if (c.object == head || c.kind == DrawKind::Line || c.kind == DrawKind::Polygon || c.kind == DrawKind::Text) continue;
            EXPECT_FALSE(overlapsBox(c.box, at)) << list.objects[static_cast<std::size_t>(c.object)] << " over her eye";
        }
    }
    for (std::size_t i : commandsNamed(list, "Strand0", DrawKind::Quad))
        hairBeside = hairBeside || list.commands[i].box.x + list.commands[i].box.w < list.commands[whites[0]].box.x;
    EXPECT_TRUE(hairBeside) << "the hair frames her face";
    // The strands being worked on hang over the hair she came in with, so what is done to them shows.
    const auto own = commandsNamed(list, "/Mesh0", DrawKind::Quad), worked = commandsNamed(list, "HairStraight", DrawKind::Quad);
    const auto strands = commandsNamed(list, "Strand3", DrawKind::Quad);
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(strands.empty());
    EXPECT_LT(own.back(), strands.front()) << "her own hair under the strands";
    EXPECT_FALSE(worked.empty()) << "the lengths to cut";
}

// Meshes of one hair seen as one piece of art: the finished hair's two halves of a lock join
// without the clear rows past the hair's end showing between them, and freely painted hair, in
// each of its looks, is drawn as locks of its texels, not as one painted block.
TEST_F(Drawing, HairMeshesJoinAndFreelyPaintedHairIsDrawnAsLocks) {
    mainCamera();
    Texture texture;
    texture.allocate(8, 16, {200, 160, 60, 255});
    for (int y = 12; y < 16; ++y)
        for (int x = 0; x < 8; ++x) texture.setTexel(x, y, {0, 0, 0, 0});
    auto mesh = [&](const char* name, GameObject* parent, Vec3 at, Vec3 size) {
        GameObject* o = engine.createObject(name, parent);
        o->setPosition(at);
        auto* r = o->addComponent<MeshRenderer>();
        r->meshSize = size;
        auto material = Material::create("Hair");
        material->setTexture("_MainTex", &texture);
        r->setSharedMaterial(material);
        return o;
    };
    GameObject* group = engine.createObject("Group0");
    mesh("Mesh0", group, {-0.5f, 0.25f, 3}, {0.2f, 0.5f, 0.02f});
    mesh("Mesh1", group, {-0.5f, -0.25f, 3}, {0.2f, 0.5f, 0.02f});
    GameObject* hair = engine.createObject("VC");
    for (const char* look : {"FreePaintStraightHair", "FreePaintStraightning1"}) mesh(look, hair, {0.5f, 0, 3}, {0.6f, 1, 0.02f});
    FrameDrawer drawer(fonts);
    DrawList list;
    drawer.build(engine, 540, 960, list);

    const auto upper = commandsNamed(list, "Group0/Mesh0", DrawKind::Quad), lower = commandsNamed(list, "Group0/Mesh1", DrawKind::Quad);
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    const DrawCommand& end = list.commands[upper.back()];
    const DrawCommand& start = list.commands[lower.front()];
    EXPECT_LE(end.source.y + end.source.h, 12.01f) << "the upper half ends where its hair's texels end";
    EXPECT_GE(end.box.y + end.box.h, start.box.y) << "no gap between the halves";
    EXPECT_NEAR(end.box.w, start.box.w, 0.5f) << "as wide where they meet";
    EXPECT_NEAR(end.box.x, start.box.x, 0.5f);

    for (const char* look : {"VC/FreePaintStraightHair", "VC/FreePaintStraightning1"}) {
        const auto quads = commandsNamed(list, look, DrawKind::Quad);
        EXPECT_GT(quads.size(), 12u) << look << ": locks of bands";
        std::set<float> columns;
        for (std::size_t i : quads) {
            EXPECT_EQ(list.textures[static_cast<std::size_t>(list.commands[i].texture)].identity, &texture);
            columns.insert(list.commands[i].source.x);
        }
        EXPECT_GT(columns.size(), 2u) << look << ": each lock its own column of texels";
    }
}

} // namespace
} // namespace tressel

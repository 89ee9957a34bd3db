#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tressel {

class PhysicsWorld;

// The engine: owns the objects of the loaded scenes, the clock, the scheduler and the input,
// and advances the game exactly one frame at a time.
//
// Order of one frame (step()):
//   1. the clock advances (real time by exactly 1/fps, game time by that times the time scale);
//   2. a scene load requested in an earlier frame completes (the old scene is destroyed first);
//   3. input is read from the input source, and pointer presses reach the user interface;
//   4. start() of every live component that has not started yet;
//   5. physics steps, one per 0.02 s of game time now due (zero, one or several): fixedUpdate()
//      of every live component, then the step's trigger contacts (PhysicsWorld);
//   6. the pointer's enter, over and exit on the collider under it, through the main camera;
//   7. update() of every live component;
//   8. due delayed calls, then due sequence steps;
//   9. tweens advance (end callbacks run here);
//  10. animation systems advance: animators fire their clip events, then apply their clip curves
//      (so late updates, and the next frame's updates, read the animated transforms and values);
//      then particle systems advance (emitting from where the animated emitters are now);
//  11. lateUpdate() of every live component;
//  12. objects destroyed during the frame are freed;
//  13. the key-value store commits the frame's sets as one transaction (also at a scene load, at
//      quit and when the application goes to the background).
// Components made during a pass get their first update in the next frame.
//
// Outside frames the application may go to the background (enterBackground(), passRealTime(),
// returnFromBackground()): no frame runs there (step() returns at once), real time passes and
// game time does not.
class Engine {
public:
    struct Settings {
        std::uint64_t seed = 1;
        int framesPerSecond = Clock::kDefaultFramesPerSecond;
    };
    using SceneBuilder = std::function<void(Engine&)>;
    // Advanced once per frame after sequences; gets the frame's game time in seconds.
    using AnimationSystem = std::function<void(float deltaSeconds)>;

    Engine();
    explicit Engine(Settings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the most recently constructed one still alive), or none.
    static Engine* current();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    // Colliders, their contacts, the pointer over them, particle systems.
    PhysicsWorld& physics() { return *physics_; }

    // ---- scenes ----
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
    // Completes at the start of a later frame. Unknown names are logged and ignored.
    void loadSceneAsync(const std::string& name);
    // Builds the scene at once (for tests and the program's first scene).
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeSceneName_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    int sceneLoadCount() const { return sceneLoads_; }
    // Keeps a root object (and its tree) alive across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    // ---- objects ----
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // A fresh copy of a template; set-up runs at once for the whole new tree.
    GameObject* instantiate(const Template& templ, GameObject* parent = nullptr);
    // None when the path is missing or names no template.
    GameObject* instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    // Hides the object and its children at once, makes every reference to them read as none,
    // runs their teardown; memory is freed at the end of the frame.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Shown objects only, by root-first path "a/b/c".
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    template <class T>
    T* findObjectOfType(bool includeHidden = false) const {
        for (const Typed& e : ofType<T>())
            if (usable(e.component, includeHidden)) return static_cast<T*>(e.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeHidden = false) const {
        std::vector<T*> out;
        for (const Typed& e : ofType<T>())
            if (usable(e.component, includeHidden)) out.push_back(static_cast<T*>(e.typed));
        return out;
    }

    // While one is alive, set-up of new components waits until the outermost scope ends,
    // so content can build and wire a whole tree first (as a scene file would be read).
    class BuildScope {
    public:
        // own: this scope's components are set up when it ends, even inside another scope (a
        // copy of a template is set up at once, wherever it is made).
        explicit BuildScope(Engine& engine, bool own = false)
            : engine_(engine), start_(engine.pendingAwake_.size()), own_(own) {
            ++engine_.buildDepth_;
        }
        ~BuildScope() { engine_.endBuild(start_, own_); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
        std::size_t start_;
        bool own_;
    };

    // ---- running ----
    void setInput(InputSource* source) { input_ = source; }
    void addAnimationSystem(AnimationSystem system) { animationSystems_.push_back(std::move(system)); }
    void step();
    void run(std::int64_t frames);
    // Ends the run cleanly: the runner stops stepping.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // Frees what was destroyed (the frame end does this; tests outside a frame may call it).
    // Inside a frame it does nothing: the frame in progress may still hold what it would free.
    void flushDestroyed();

    // ---- application focus, pause and resume ----
    // Focus lost, then pause, delivered at once to every live component. Ignored inside a frame
    // and when already in the background.
    void enterBackground();
    // Real time that passes while away: real time moves, game time and the frame count do not.
    // Ignored outside the background and for a time that is not a number or below zero.
    void passRealTime(double seconds);
    // Resume, then focus regained. The next frame's own time is the usual step.
    void returnFromBackground();
    // All three: away for the given seconds of real time.
    void background(double seconds);
    bool inBackground() const { return inBackground_; }

    // Grows whenever any engine's scene changes shape: an object made, destroyed, shown, hidden
    // or moved in the tree, a component added, enabled or disabled. Process-wide, so a new engine
    // at the address of an old one never matches what was cached for the old one.
    static std::uint64_t structureVersion() { return structureVersion_; }
    static void structureChanged() { ++structureVersion_; }

    std::size_t objectCount() const { return objects_.size(); }
    std::size_t componentCount() const { return components_.size(); }
    bool inFrame() const { return inFrame_; }

private:
    friend class GameObject;
    friend class Component;

    void attach(GameObject& owner, std::unique_ptr<Component> component);
    void endBuild(std::size_t start, bool own);
    void reclaim();
    void awakeComponent(Component* c);
    // Every change of a component's live flag goes through these two, which keep the passes'
    // lists in step with it.
    void enterLive(Component* c);
    void leaveLive(Component* c);
    void joinUpdatePasses(Component* c);
    void becameShown(Component* c);
    void becameHidden(Component* c);
    void destroyTree(GameObject* object);
    void teardown(Component* c);
    void performSceneLoad(const std::string& name);
    template <class F>
    void forEnabled(F&& f);
    static bool usable(const Component* c, bool includeHidden);

    // Every component of a type, in creation order, kept from one question to the next: a list
    // casts only the components made since it was last asked for, and drops the ones freed since
    // (their ids read none). Game code asks by type every frame, and a cast over every component
    // each time cost more than the frame's own work.
    struct Typed {
        Component* component;
        void* typed; // the component as the type asked for
        ObjectId id;
    };
    struct TypedList {
        std::uint64_t scanned = 0;  // creation order of the last component cast
        std::uint64_t reclaims = 0; // reclaims_ when freed entries were last dropped
        std::vector<Typed> entries;
    };
    using Caster = void* (*)(Component*);
    template <class T>
    static void* castTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    static std::size_t nextTypeSlot() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t typeSlot() {
        static const std::size_t slot = nextTypeSlot();
        return slot;
    }
    const std::vector<Typed>& typed(std::size_t slot, Caster cast) const;
    template <class T>
    const std::vector<Typed>& ofType() const {
        return typed(typeSlot<T>(), &castTo<T>);
    }
    // The components one pass of the frame visits, in creation order: those live, started and not
    // known to lack the pass's callback (or, for the start pass, live and not started). A pass
    // walks it by a cursor that insertions and removals ahead of it keep pointing at the same next
    // component, so a component shown during a pass is visited in it exactly when a walk over
    // every component in creation order would have reached it after it was shown.
    struct PassList {
        std::uint8_t bit = 0;
        std::vector<Component*> items;
        std::size_t next = 0;
        std::uint64_t visiting = 0; // creation order of the component being visited
        bool walking = false;
        void insert(Component* c);
        void remove(Component* c);
    };
    template <class F>
    void walk(PassList& list, F&& f);

    Settings settings_;
    Clock clock_;
    Scheduler scheduler_;
    InputSource* input_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_; // creation order
    std::uint64_t reclaims_ = 0;            // grows whenever components are freed
    mutable std::vector<TypedList> byType_;
    std::vector<Component*> pendingAwake_;
    std::uint64_t nextOrder_ = 0;
    PassList startPass_{Component::kStartPass, {}, 0, 0, false};
    PassList fixedUpdatePass_{Component::kFixedUpdatePass, {}, 0, 0, false};
    PassList updatePass_{Component::kUpdatePass, {}, 0, 0, false};
    PassList lateUpdatePass_{Component::kLateUpdatePass, {}, 0, 0, false};
    std::vector<AnimationSystem> animationSystems_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string activeSceneName_;
    std::string pendingScene_;
    std::int64_t pendingSceneFrame_ = 0;
    int activeSceneId_ = 1;
    int nextSceneId_ = 2;
    int sceneLoads_ = 0;
    int buildDepth_ = 0;
    bool anyDestroyed_ = false;
    // The objects left alive whose children or components were destroyed since the last reclaim:
    // only their lists hold entries to close.
    std::vector<GameObject*> reclaimAt_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    Tweens tweens_{clock_};
    std::unique_ptr<PhysicsWorld> physics_;
    static inline std::uint64_t structureVersion_ = 1;
};

} // namespace tressel

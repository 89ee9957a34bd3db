#include "platform/Engine.h"

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Ui.h"

#include <algorithm>

namespace tressel {

namespace {
// Engines alive, in the order they were made; the newest is the current one. A list rather than
// a saved predecessor, so engines may die in any order.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
} // namespace

Engine::Engine() : Engine(Settings{}) {}

Engine::Engine(Settings settings) : settings_(settings), physics_(std::make_unique<PhysicsWorld>(*this)) {
    clock_.framesPerSecond = settings.framesPerSecond > 0 ? settings.framesPerSecond : Clock::kDefaultFramesPerSecond;
    clock_.deltaTicks = clock_.nominalStepTicks();
    clock_.unscaledDeltaTicks = clock_.deltaTicks;
    Random::seed(settings.seed);
    Input::reset();
    liveEngines().push_back(this);
    structureChanged();
}

Engine::~Engine() {
    // Teardown of everything still alive, so components drop their handlers on shared events.
    // A teardown may make new objects; they are torn down in the next pass.
    for (int pass = 0; pass < 16; ++pass) {
        bool any = false;
        for (GameObject* r : std::vector<GameObject*>(roots_))
            if (!r->destroyed()) {
                destroy(r);
                any = true;
            }
        if (!any) break;
    }
    reclaim();
    scheduler_.clear();
    tweens_.clear();
    std::erase(liveEngines(), this);
    structureChanged();
}

Engine* Engine::current() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

// ---- scenes ----

void Engine::registerScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

void Engine::loadSceneAsync(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("scene '" + name + "' is not known; load ignored");
        return;
    }
    pendingScene_ = name;
    pendingSceneFrame_ = clock_.frame;
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("scene '" + name + "' is not known; load ignored");
        return false;
    }
    performSceneLoad(name);
    return true;
}

void Engine::performSceneLoad(const std::string& name) {
    // What the old scene set is stored before it goes.
    Prefs::commit();
    // The old scene goes first: its objects are torn down before the new ones are set up.
    for (GameObject* r : std::vector<GameObject*>(roots_))
        if (r->sceneId_ != 0 && !r->destroyed()) destroy(r);
    activeSceneId_ = nextSceneId_++;
    activeSceneName_ = name;
    ++sceneLoads_;
    auto builder = sceneBuilders_[name];
    BuildScope scope(*this);
    builder(*this);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* r = object->root();
    std::vector<GameObject*> stack{r};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneId_ = 0;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
}

// ---- objects ----

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), activeSceneId_));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    roots_.push_back(raw);
    structureChanged();
    // Under a parent that is being destroyed it goes with the parent (setParent sees to it).
    if (parent) raw->setParent(parent);
    return raw;
}

GameObject* Engine::instantiate(const Template& templ, GameObject* parent) {
    BuildScope scope(*this, true);
    GameObject* root = createObject(templ.name, parent);
    if (templ.build) templ.build(*root);
    return root;
}

GameObject* Engine::instantiate(const std::string& path, GameObject* parent) {
    const Template* t = Resources::load<Template>(path);
    if (!t) {
        Log::warning("no template at '" + path + "'");
        return nullptr;
    }
    return instantiate(*t, parent);
}

void Engine::attach(GameObject& owner, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = &owner;
    c->order_ = ++nextOrder_;
    owner.components_.push_back(std::move(component));
    components_.push_back(c);
    structureChanged();
    if (owner.destroyed()) {
        // Added to an object on its way out: it never lives, and goes with the object.
        c->invalidateId();
        anyDestroyed_ = true;
        return;
    }
    if (buildDepth_ > 0)
        pendingAwake_.push_back(c);
    else
        awakeComponent(c);
}

void Engine::endBuild(std::size_t start, bool own) {
    if (--buildDepth_ > 0 && !own) return;
    // Take this scope's batch out first: a set-up that copies a template opens a scope of its
    // own, whose components are set up at once, before the rest of this batch.
    start = std::min(start, pendingAwake_.size());
    std::vector<Component*> batch(pendingAwake_.begin() + static_cast<std::ptrdiff_t>(start), pendingAwake_.end());
    pendingAwake_.erase(pendingAwake_.begin() + static_cast<std::ptrdiff_t>(start), pendingAwake_.end());
    for (Component* c : batch) awakeComponent(c);
}

void Engine::awakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed()) return;
    c->awoken_ = true;
    c->awake();
    if (!c->destroyed() && c->isActiveAndEnabled()) becameShown(c);
}

void Engine::PassList::insert(Component* c) {
    if (c->in_ & bit) return;
    c->in_ |= bit;
    // Mostly at the end: components are made, and shown, in about creation order.
    auto at = items.end();
    if (!items.empty() && items.back()->order_ > c->order_)
        at = std::upper_bound(items.begin(), items.end(), c->order_,
                              [](std::uint64_t order, const Component* e) { return order < e->order_; });
    items.insert(at, c);
    // Made before the one being visited (or that one itself, again): the walk has passed it.
    if (walking && c->order_ <= visiting) ++next;
}

void Engine::PassList::remove(Component* c) {
    if (!(c->in_ & bit)) return;
    c->in_ = static_cast<std::uint8_t>(c->in_ & ~bit);
    const auto at = std::lower_bound(items.begin(), items.end(), c->order_,
                                     [](const Component* e, std::uint64_t order) { return e->order_ < order; });
    const auto index = static_cast<std::size_t>(at - items.begin());
    items.erase(at);
    if (walking && index < next) --next;
}

void Engine::joinUpdatePasses(Component* c) {
    if (!(c->lacks_ & Component::kFixedUpdatePass)) fixedUpdatePass_.insert(c);
    if (!(c->lacks_ & Component::kUpdatePass)) updatePass_.insert(c);
    if (!(c->lacks_ & Component::kLateUpdatePass)) lateUpdatePass_.insert(c);
}

void Engine::enterLive(Component* c) {
    c->live_ = true;
    if (c->started_)
        joinUpdatePasses(c);
    else
        startPass_.insert(c);
}

void Engine::leaveLive(Component* c) {
    c->live_ = false;
    startPass_.remove(c);
    fixedUpdatePass_.remove(c);
    updatePass_.remove(c);
    lateUpdatePass_.remove(c);
}

void Engine::becameShown(Component* c) {
    if (!c->awoken_ || c->live_ || c->destroyed()) return;
    enterLive(c);
    c->onEnable();
}

void Engine::becameHidden(Component* c) {
    scheduler_.stopSequencesOwnedBy(c);
    if (!c->live_) return;
    leaveLive(c);
    c->onDisable();
}

void Engine::destroy(GameObject* object) {
    if (!object || object->destroyed()) return;
    // Hidden at once, teardown at once, references read none at once; memory waits for the frame end.
    if (object->activeInHierarchy_) {
        object->activeSelf_ = false;
        object->refreshActive(object->parent_ ? object->parent_->activeInHierarchy_ : true);
    }
    destroyTree(object);
    anyDestroyed_ = true;
}

void Engine::destroyTree(GameObject* object) {
    if (object->destroyed()) return;
    object->invalidateId();
    if (object->parent_) reclaimAt_.push_back(object->parent_);
    structureChanged();
    // The children as they are now: a teardown may move them (or reorder them), and each one in
    // the tree when it went goes with it; none is skipped by a list that shifted under the walk.
    const std::vector<GameObject*> children = object->children_;
    // Index loop: a teardown may add components (which then go too).
    for (std::size_t i = 0; i < object->components_.size(); ++i) teardown(object->components_[i].get());
    for (GameObject* child : children) destroyTree(child);
    // Children added by a teardown go too.
    for (std::size_t i = 0; i < object->children_.size(); ++i) destroyTree(object->children_[i]);
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed()) return;
    structureChanged();
    if (component->gameObject_) reclaimAt_.push_back(component->gameObject_);
    becameHidden(component);
    teardown(component);
    anyDestroyed_ = true;
}

void Engine::teardown(Component* c) {
    if (c->destroyed()) return;
    scheduler_.cancelOwnedBy(c);
    scheduler_.stopSequencesOwnedBy(c);
    tweens_.killOwnedBy(c);
    if (c->live_) {
        leaveLive(c);
        c->onDisable();
    }
    c->invalidateId();
    if (c->awoken_) c->onDestroy();
    c->subscriptions_.clear();
}

GameObject* Engine::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->destroyed() || !r->activeInHierarchy_ || r->name_ != head) continue;
        if (slash == std::string_view::npos) return r;
        GameObject* found = r->find(path.substr(slash + 1));
        if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

const std::vector<Engine::Typed>& Engine::typed(std::size_t slot, Caster cast) const {
    if (slot >= byType_.size()) byType_.resize(slot + 1);
    TypedList& list = byType_[slot];
    if (list.reclaims != reclaims_) {
        std::erase_if(list.entries, [](const Typed& e) { return ObjectRegistry::resolve(e.id) == nullptr; });
        list.reclaims = reclaims_;
    }
    if (!components_.empty() && components_.back()->order_ > list.scanned) {
        auto it = std::upper_bound(components_.begin(), components_.end(), list.scanned,
                                   [](std::uint64_t order, const Component* c) { return order < c->order_; });
        for (; it != components_.end(); ++it)
            if (void* t = cast(*it)) list.entries.push_back({*it, t, (*it)->id()});
        list.scanned = components_.back()->order_;
    }
    return list.entries;
}

bool Engine::usable(const Component* c, bool includeHidden) {
    if (c->destroyed()) return false;
    return includeHidden || c->isActiveAndEnabled();
}

// ---- running ----

template <class F>
void Engine::walk(PassList& list, F&& f) {
    // Only components started before the pass are in an update pass's list, so one made during
    // the pass waits for the next frame.
    list.walking = true;
    list.next = 0;
    list.visiting = 0;
    while (list.next < list.items.size()) {
        Component* c = list.items[list.next++];
        list.visiting = c->order_;
        f(c);
        // The empty default ran: the component has none of this callback.
        if (c->lacks_ & list.bit) list.remove(c);
    }
    list.walking = false;
}

void Engine::step() {
    // Away from the foreground the application runs no frames.
    if (inBackground_) return;
    inFrame_ = true;
    clock_.advanceFrame();
    scheduler_.setNow(clock_.frame, clock_.gameTicks, clock_.realTicks);

    if (!pendingScene_.empty() && pendingSceneFrame_ < clock_.frame) {
        const std::string name = std::exchange(pendingScene_, std::string());
        performSceneLoad(name);
    }

    Input::apply(input_ ? input_->poll(clock_.frame) : InputFrame{});
    Ui::dispatch(*this);

    // Start: components made during this pass start in it too.
    walk(startPass_, [this](Component* c) {
        startPass_.remove(c);
        c->started_ = true;
        joinUpdatePasses(c);
        c->start();
    });

    while (clock_.fixedTicks + Clock::kFixedStepTicks <= clock_.gameTicks) {
        clock_.fixedTicks += Clock::kFixedStepTicks;
        clock_.inFixedStep = true;
        walk(fixedUpdatePass_, [](Component* c) { c->fixedUpdate(); });
        physics_->step();
        clock_.inFixedStep = false;
    }
    physics_->updatePointer();

    walk(updatePass_, [](Component* c) { c->update(); });

    scheduler_.tick(clock_.frame, clock_.gameTicks, clock_.realTicks);

    tweens_.advance();

    const float dt = Clock::toSeconds(clock_.deltaTicks);
    Animator::advanceAll(*this, dt);
    for (std::size_t i = 0; i < animationSystems_.size(); ++i) animationSystems_[i](dt);
    physics_->advanceParticles(dt);

    walk(lateUpdatePass_, [](Component* c) { c->lateUpdate(); });

    reclaim();
    Prefs::commit();
    inFrame_ = false;
}

void Engine::quit() {
    quitRequested_ = true;
    Prefs::commit();
}

void Engine::run(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::flushDestroyed() {
    if (!inFrame_) reclaim();
}

// ---- application focus, pause and resume ----

template <class F>
void Engine::forEnabled(F&& f) {
    // Only the components that existed when the pass began; a handler may destroy or create.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->live_ && !c->destroyed()) f(c);
    }
}

void Engine::enterBackground() {
    if (inFrame_ || inBackground_) return;
    inBackground_ = true;
    // The coming resume is a return to a running process, not its fresh start.
    Services::AppStartedFromScratch = false;
    forEnabled([](Component* c) { c->onApplicationFocus(false); });
    forEnabled([](Component* c) { c->onApplicationPause(true); });
    // The process may be ended in the background without another frame: store what was set.
    Prefs::commit();
}

void Engine::passRealTime(double seconds) {
    if (!inBackground_ || !(seconds >= 0)) return;
    // Each trip is held at about three centuries; the sum is held too, some 36,000 years on, so
    // that no number of trips overflows it.
    constexpr std::int64_t kMostAway = std::int64_t{1} << 60;
    const std::int64_t ticks = std::min(Clock::toTicks(seconds), kMostAway - clock_.awayTicks);
    clock_.awayTicks += ticks;
    clock_.realTicks += ticks;
}

void Engine::returnFromBackground() {
    if (!inBackground_) return;
    inBackground_ = false;
    forEnabled([](Component* c) { c->onApplicationPause(false); });
    forEnabled([](Component* c) { c->onApplicationFocus(true); });
}

void Engine::background(double seconds) {
    enterBackground();
    passRealTime(seconds);
    returnFromBackground();
    // What the handlers destroyed goes now, as at a frame end.
    flushDestroyed();
}

void Engine::reclaim() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::erase_if(components_, [](Component* c) { return c->destroyed(); });
    ++reclaims_;
    std::erase_if(roots_, [](GameObject* o) { return o->destroyed(); });
    // A destroyed object's children and components went with it, and nothing is added to an
    // object on its way out that outlives it: the lists to close are those of the objects
    // recorded as each went, not every object's.
    for (GameObject* o : reclaimAt_) {
        if (o->destroyed()) continue;
        std::erase_if(o->children_, [](GameObject* ch) { return ch->destroyed(); });
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
    }
    reclaimAt_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

// ---- clock ----

void Clock::advanceFrame() {
    ++frame;
    const std::int64_t realNow = frame * kTicksPerSecond / framesPerSecond + awayTicks;
    unscaledDeltaTicks = realNow - realTicks;
    realTicks = realNow;
    // The fraction of a tick lost to a time scale is carried over, so scaled time does not drift either.
    const double exact = timeScale > 0 ? static_cast<double>(unscaledDeltaTicks) * timeScale + scaleCarry : 0.0;
    deltaTicks = static_cast<std::int64_t>(exact + 1e-9);
    scaleCarry = timeScale > 0 ? exact - static_cast<double>(deltaTicks) : 0.0;
    gameTicks += deltaTicks;
}

namespace {
const Clock& restingClock() {
    static const Clock c = [] {
        Clock k;
        k.deltaTicks = k.nominalStepTicks();
        k.unscaledDeltaTicks = k.deltaTicks;
        return k;
    }();
    return c;
}
} // namespace

const Clock& Time::clock() {
    Engine* e = Engine::current();
    return e ? e->clock() : restingClock();
}
float Time::time() { return Clock::toSeconds(clock().gameTicks); }
namespace {
// Outside the frame loop (before the first frame, between frames, after one at time scale 0)
// frame time is the nominal step, never 0.
bool outsideFrame() {
    const Engine* e = Engine::current();
    return !e || !e->inFrame();
}
} // namespace

float Time::deltaTime() {
    const Clock& c = clock();
    if (c.inFixedStep) return fixedDeltaTime();
    return Clock::toSeconds(outsideFrame() || c.frame == 0 ? c.nominalStepTicks() : c.deltaTicks);
}
float Time::unscaledDeltaTime() {
    const Clock& c = clock();
    return Clock::toSeconds(outsideFrame() || c.frame == 0 ? c.nominalStepTicks() : c.unscaledDeltaTicks);
}
float Time::unscaledTime() { return Clock::toSeconds(clock().realTicks); }
float Time::realtimeSinceStartup() { return Clock::toSeconds(clock().realTicks); }
std::int64_t Time::frameCount() { return clock().frame; }
float Time::timeScale() { return static_cast<float>(clock().timeScale); }
void Time::setTimeScale(float scale) {
    // Not a number, or below zero, stops time; a scale beyond 100 is held there.
    if (Engine* e = Engine::current()) e->clock().timeScale = !(scale > 0) ? 0.0 : std::min(scale, 100.0f);
}

} // namespace tressel

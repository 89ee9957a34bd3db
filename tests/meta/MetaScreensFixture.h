#pragma once

#include "LevelFixture.h"
#include "platform/Services.h"
#include "platform/Ui.h"

#include <string>

namespace tressel::testing {

// The main scene at a chosen level, settled in the hub, with helpers for the side screens.
struct MetaScreens : LevelFixture {
    explicit MetaScreens(int level = 4, std::function<void(Progress&)> prepare = {})
        : LevelFixture(level, false, std::move(prepare)) {
        runner.step();
    }
    template <class T>
    T* find() {
        return engine().findObjectOfType<T>(true);
    }
    void enter(GameState state) { flow()->_SwitchState(state); }
    void seconds(float s) { runner.run(static_cast<std::int64_t>(s * 60.0f + 0.5f)); }
    // Logged custom events of this name (and, when given, holding this fragment).
    static std::size_t logged(const std::string& name, const std::string& fragment = {}) {
        std::size_t n = 0;
        for (const std::string& line : Services::transcript().lines())
            if (line.find("\"call\":\"LogCustomEvent\"") != std::string::npos &&
                line.find("\"name\":\"" + name + "\"") != std::string::npos &&
                (fragment.empty() || line.find(fragment) != std::string::npos))
                ++n;
        return n;
    }
    static bool shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
};

} // namespace tressel::testing

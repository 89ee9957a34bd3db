#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

#include <string>

namespace tressel {

struct Sprite;
struct FontAsset;
class Engine;
class ScriptedInput;

// A screen rectangle in pixels; y grows upwards from the bottom of the screen, as pointer positions do.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

// An element of the on-screen user interface: a rectangle, and whether it catches the pointer.
// Later siblings draw over earlier ones; a higher sortingOrder draws over everything below it.
// The pointer is tested against the interface when it goes down or up, when it moves while held,
// and when the scene changes shape; a rect, raycastTarget or sortingOrder changed in place under a
// pointer held still is seen at its next move or release.
class UiElement : public Component {
public:
    UiElement* asUiElement() override { return this; }
    // Whether this element stops the pointer where its rectangle is.
    virtual bool catchesPointer() const { return raycastTarget; }

    Rect rect;
    // Offsets of the rectangle's corners from its anchors (lower-left and upper-right).
    Vec2 offsetMin{};
    Vec2 offsetMax{};
    bool raycastTarget = true;
    int sortingOrder = 0;
    Color color = Color::white();
};

// The engine's older user-interface text.
class Text : public UiElement {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 14;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    const FontAsset* font = nullptr;
};

// The text engine's text, on the user interface or placed in the 3D scene.
class TextEngineText : public UiElement {
public:
    TextEngineText() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    const FontAsset* font = nullptr;
    // True for text placed in the 3D scene rather than on the user interface (never catches the pointer).
    bool inScene = false;
    bool catchesPointer() const override { return raycastTarget && !inScene; }
};

class Image : public UiElement {
public:
    const Sprite* sprite = nullptr;
    float fillAmount = 1.0f;
};

// Pressed by a pointer that goes down and comes up over it while it is shown and usable.
class Button : public UiElement {
public:
    bool interactable = true;
    Event<> onClick;
    // What a press does (also used by the pointer dispatch); ignored when hidden or unusable.
    void press();
};

class Toggle : public UiElement {
public:
    bool interactable = true;
    bool isOn = false;
    Event<bool> onValueChanged;
    void setIsOn(bool on);
    void press();
};

class Slider : public UiElement {
public:
    bool interactable = true;
    float minValue = 0, maxValue = 1;
    float value = 0;
    Event<float> onValueChanged;
    void setValue(float v);
};

class ScrollRect : public UiElement {
public:
    // 0 = left end, 1 = right end.
    float horizontalNormalizedPosition = 0;
};

// The pointer's meeting with the user interface.
class Ui {
public:
    // The topmost shown element catching the pointer at this position, or none. Tested afresh
    // against the elements' current fields.
    static UiElement* hit(Engine& engine, Vec2 position);
    // True when the pointer is over an element of the on-screen user interface. The answer of the
    // last test is reused while the position and the scene's shape stay the same.
    static bool isPointerOverUi(Engine& engine, Vec2 position);
    static bool isPointerOverUi();

    // Called by the engine once per frame after input is read: turns pointer down/up into presses.
    static void dispatch(Engine& engine);

    // Queues a real tap on the element's centre: pointer down on one frame, up on the next.
    static void queueTap(ScriptedInput& input, const UiElement& element);
};

} // namespace tressel

#pragma once

#include "frontend/DrawList.h"
#include "frontend/TextMeasure.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace tressel {

class Engine;

// Turns what the game shows into a draw list, reading its state and never changing it: first the
// scene through the main camera (every shown renderer as a shaded shape of its mesh's size in its
// material's colour, or as its painted texture where the material's texture has texels, farthest
// first; particles as dots), then the user-interface widgets in drawing order (images as their
// colour or sprite, texts in their font and size with the labels' fitting, buttons usable or not,
// fill amounts, the popup backdrop). Texts are only measured here, in the painting back end's
// fonts; painting is the back end's. Nothing of a window system: the browser builds it too.
class FrameDrawer {
public:
    explicit FrameDrawer(TextMeasure& measure) : measure_(measure) {}
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // The frame as an output of outWidth x outHeight pixels sees it.
    void build(Engine& engine, int outWidth, int outHeight, DrawList& list);

    // The font size a text is drawn at, in the game's pixels: its own size, or with best fit the
    // largest size between its bounds at which it fits its rectangle (the smallest when none does).
    int fittedSize(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect);

private:
    using Measured = TextSize;
    struct Fitted {
        int size = 1;
        bool fits = true;
    };
    using FitKey = std::tuple<std::string, int, int, int, int, int>;
    struct FitKeyHash {
        std::size_t operator()(const FitKey& k) const;
    };
    using MeasureKey = std::pair<std::string, int>;
    struct MeasureKeyHash {
        std::size_t operator()(const MeasureKey& k) const;
    };

    Fitted fit(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect, float scale);
    // The size a text's lines take at a size in pixels; zeros when the font cannot say.
    Measured measure(const std::string& text, int pixelSize);
    void addScene(Engine& engine, const ScreenMapping& m, DrawList& list);
    void markControl(DrawList& list, const ScreenMapping& m, int object, const std::string& name, const Rect& rect,
                     const char* state);
    void addText(DrawList& list, const ScreenMapping& m, int object, const std::string& text, Fitted size, Color color,
                 const Rect& rect);

    TextMeasure& measure_;
    // Best fit tries every size down from the largest: the answers are kept, texts repeat frame after frame.
    std::unordered_map<FitKey, Fitted, FitKeyHash> fits_;
    std::unordered_map<MeasureKey, Measured, MeasureKeyHash> measures_;
};

} // namespace tressel

#pragma once

#include "frontend/DrawList.h"
#include "frontend/FrameDrawer.h"
#include "frontend/TextMeasure.h"

#include <string>

namespace tressel {

class Engine;

// Texts measured in the page's canvas fonts, as page.js paints them: asked of the canvas
// synchronously; the list building keeps every answer, so each text is measured once.
class CanvasTextMeasure : public TextMeasure {
public:
    TextSize measure(const std::string& text, DrawFace face, int pixelSize) override;
};

// The front end's draw list of the current frame, built for the page's canvas and turned into
// the page's drawing commands (CanvasCommands.h). It only reads the game.
class CanvasPainter {
public:
    CanvasPainter() : drawer_(measure_) {}
    // The commands of the current frame on a canvas of width x height pixels.
    const std::string& frame(Engine& engine, int width, int height);
    // The list the last frame was painted from.
    const DrawList& list() const { return list_; }

private:
    CanvasTextMeasure measure_;
    FrameDrawer drawer_;
    DrawList list_;
    std::string out_;
};

} // namespace tressel

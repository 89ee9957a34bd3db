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

// The front end's draw list of the current frame, built for the page's canvas, turned into the
// page's drawing commands (JSON, in the canvas's pixels, y down from the top). It only reads the
// game. The first element is the header {"w":W,"h":H} of the game's screen; then, colours as
// "#rrggbbaa":
//   ["fill",x,y,w,h,color,radius,outline]    outline null for none
//   ["gradient",x,y,w,h,top,bottom]
//   ["ellipse",x,y,w,h,top,bottom,shown]       lit from above; `shown` is the part from the left
//   ["quad",x,y,w,h,shown,address,width,height,sx,sy,sw,sh,tint]   RGBA8 texels, rows from the
//                                              top, in the module's memory; tint null for none
//   ["line",x1,y1,x2,y2,width,color]
//   ["polygon",color,[x,y,x,y...]]
//   ["text",x,y,w,h,text,face,size,color]      centred in its box; face 0 Latin, 1 CJK
class CanvasPainter {
public:
    CanvasPainter() : drawer_(measure_) {}
    // The commands of the current frame on a canvas of width x height pixels.
    const std::string& frame(Engine& engine, int width, int height);
    // The list the last frame was painted from.
    const DrawList& list() const { return list_; }

    // The page's commands for a list.
    static std::string commands(const DrawList& list, int gameWidth, int gameHeight);

private:
    CanvasTextMeasure measure_;
    FrameDrawer drawer_;
    DrawList list_;
    std::string out_;
};

} // namespace tressel

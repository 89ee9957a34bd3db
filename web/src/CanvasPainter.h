#pragma once

#include <string>

namespace tressel {

class Engine;

// What the game shows, as a list of drawing commands the page paints on its canvas (JSON, in the
// game's screen pixels with y down from the top): the scene through the main camera (shaded
// shapes of the renderers' meshes in their materials' colours, painted textures as their texels,
// particles as dots), then the interface widgets in drawing order. It only reads the game.
//
// It reads the scene as the window's drawer does; once the front end's draw list is in, this
// turns into a translation of that list and the scene reading goes.
class CanvasPainter {
public:
    // The commands of the current frame:
    //   ["rect",x,y,w,h,rgba]  ["outline",x,y,w,h,rgba]  ["dot",cx,cy,r,rgba]
    //   ["shape",cx,cy,rx,ry,rgba,shown]  shaded ellipse; `shown` is the part from the left still there
    //   ["texels",x,y,w,h,shown,address,width,height]  RGBA8 rows from the top in the module's memory
    //   ["text",x,y,w,h,text,size,bestFit,minSize,maxSize,rgba]  centred in its box, fitted as asked
    // The first element is the header {"w":W,"h":H} of the game's screen.
    static std::string frame(Engine& engine);
};

} // namespace tressel

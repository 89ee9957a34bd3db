#pragma once

#include "frontend/DrawList.h"

#include <string>

namespace tressel {

// A draw list as the page's drawing commands (JSON, in the list's pixels, y down from the top).
// The first element is the header {"w":W,"h":H} of the game's screen; then, colours as
// "#rrggbbaa":
//   ["fill",x,y,w,h,color,radius,outline]    outline null for none
//   ["gradient",x,y,w,h,top,bottom]
//   ["ellipse",x,y,w,h,top,bottom,shown]       lit from above; `shown` is the part from the left
//   ["quad",x,y,w,h,shown,address,width,height,sx,sy,sw,sh,tint]   RGBA8 texels, rows from the
//                                              top, in the module's memory; tint null for none
//   ["line",x1,y1,x2,y2,width,color]
//   ["polygon",color,[x,y,x,y...]]
//   ["text",x,y,w,h,text,face,size,color]      centred in its box; face 0 Latin, 1 CJK
std::string canvasCommands(const DrawList& list, int gameWidth, int gameHeight);

} // namespace tressel

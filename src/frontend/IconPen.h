/*
 * Turns shapes given in unit coordinates into draw commands in output pixels, so an icon is
 * described once and fits a square of any size. Each call appends to the shared list, and the
 * order of calls is the order of the commands, so later shapes are meant to lie over earlier ones.
 * Overloads without a colour use the pen's ink.
 */
#pragma once

#include "frontend/DrawList.h"

#include <initializer_list>

namespace tressel {

// Draws in a unit square (0..1, y down) mapped onto an icon's square.
struct IconPen {
    // Held by reference: the list must outlive the pen.
    DrawList& list;
    DrawBox square;
    DrawColor ink;
    int object;

    // With a square at (100, 50) of side 70, the unit point (0.5, 1) becomes (135, 120).
    Vec2 at(float x, float y) const { return {square.x + x * square.w, square.y + y * square.h}; }
    void polygon(std::initializer_list<Vec2> unitPoints, DrawColor c) {
        polygon(unitPoints.begin(), static_cast<int>(unitPoints.size()), c);
    }
    void polygon(std::initializer_list<Vec2> unitPoints) { polygon(unitPoints, ink); }
    void polygon(const Vec2* unitPoints, int count, DrawColor c) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Polygon;
        // All polygons share one points array, so the start index is taken before this polygon's
        // points are pushed; the command then names its run by first and count.
        cmd.first = static_cast<int>(list.points.size());
        for (int i = 0; i < count; ++i) list.points.push_back(at(unitPoints[i].x, unitPoints[i].y));
        cmd.count = count;
        cmd.color = c;
        cmd.object = object;
        list.commands.push_back(cmd);
    }
    void disc(float x, float y, float r, DrawColor c) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Fill;
        const Vec2 centre = at(x, y);
        // A circle is a filled box whose corner radius is half its side. The radius scales by the
        // square's width alone, so the disc stays round.
        const float rr = r * square.w;
        cmd.box = {centre.x - rr, centre.y - rr, rr * 2, rr * 2};
        cmd.radius = rr;
        cmd.color = c;
        cmd.object = object;
        list.commands.push_back(cmd);
    }
    void disc(float x, float y, float r) { disc(x, y, r, ink); }
    // The ellipse centred at (x, y) with half axes rx, ry.
    void oval(float x, float y, float rx, float ry, DrawColor c) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Ellipse;
        const Vec2 p = at(x - rx, y - ry);
        cmd.box = {p.x, p.y, rx * 2 * square.w, ry * 2 * square.h};
        cmd.color = c;
        cmd.color2 = c;
        cmd.object = object;
        list.commands.push_back(cmd);
    }
    void rect(float x, float y, float w, float h, DrawColor c, float round = 0) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Fill;
        const Vec2 p = at(x, y);
        cmd.box = {p.x, p.y, w * square.w, h * square.h};
        // Rounding is a fraction of the square's width, not of this rectangle: 0.04 on a side of
        // 70 is 2.8 pixels.
        cmd.radius = round * square.w;
        cmd.color = c;
        cmd.object = object;
        list.commands.push_back(cmd);
    }
    void rect(float x, float y, float w, float h) { rect(x, y, w, h, ink); }
    void line(Vec2 from, Vec2 to, float width, DrawColor c) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Line;
        cmd.from = at(from.x, from.y);
        cmd.to = at(to.x, to.y);
        // For a line the radius field carries the full width, which is why stroke halves the width
        // for its discs.
        cmd.radius = width * square.w;
        cmd.color = c;
        cmd.object = object;
        list.commands.push_back(cmd);
    }
    // A stroke through the points, round at its joints and ends.
    void stroke(std::initializer_list<Vec2> unitPoints, float width, DrawColor c) {
        // Points into the initializer list, which lives until the call ends. The first point gets
        // only a disc, so a single point draws a dot.
        const Vec2* prev = nullptr;
        for (const Vec2& p : unitPoints) {
            if (prev) line(*prev, p, width, c);
            disc(p.x, p.y, width * 0.5f, c);
            prev = &p;
        }
    }
    void stroke(std::initializer_list<Vec2> unitPoints, float width) { stroke(unitPoints, width, ink); }
};

} // namespace tressel

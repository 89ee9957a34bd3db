#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tressel {

class Engine;

// The painting package: paint lands on the RGBA8 texels of paintable textures, and each
// paintable texture keeps, for every colour its visible texels show, a running count that each
// stamp updates for the texels it changed. Nothing here ever walks a whole texture while the
// game plays; recount() does, to check the running counts.
//
// Colours are compared as texels are: red, green and blue at 8 bits. A texel is visible when its
// alpha is above 0 (hair textures are transparent around the hair); paint changes the colour of
// a texel and keeps its alpha, so painting never makes hair where there was none.

// A colour as a texel stores it (each channel rounded to 0..255).
Rgba8 toRgba8(Color color);

// A texture of a renderer's material that paint lands on. Painting starts from a copy of its
// starting texture, made on first use and again at a reset or whenever the starting texture is
// changed; from then on the material's texture property shows the painted copy (and keeps it
// alive, so a material handed on outlives the hair it dressed). Paintable textures are grouped;
// the hair's base colours set the starting texture of group 0 only.
class PaintableTexture : public Component {
public:
    // The material's texture property that paint lands on.
    std::string textureProperty = "_MainTex";
    int group = 0;
    const Texture* startingTexture = nullptr;
    // Only texels the mask lets through take paint: a mask texel with alpha of at least 128, the
    // mask stretched over the texture. None (or a mask without texels) lets every texel through.
    const Texture* localMask = nullptr;
    // The renderer's material slot the texture property belongs to.
    int materialSlot = 0;

    // The texels paint lands on; none while there is no starting texture. A starting texture
    // without texels gives a transparent copy of its size.
    const Texture* texture();
    // Copies the starting texture in again: earlier paint is gone.
    void resetPainting();
    // Visible texels showing the colour, from the running counts.
    int count(Rgba8 color);
    // The same, counted from the texels.
    int recount(Rgba8 color);
    // Every colour's running count at once, and the same counted from the texels.
    const std::unordered_map<std::uint32_t, int>& counts();
    std::unordered_map<std::uint32_t, int> recountAll();

protected:
    void start() override { prepare(); }

private:
    friend class Paintable;
    void prepare();
    bool ready();
    // Points the renderer's material at the painted copy again if something else was set there.
    void bindToMaterial();

    std::shared_ptr<Texture> texels_;
    const Texture* preparedFrom_ = nullptr;
    bool prepared_ = false;
    std::unordered_map<std::uint32_t, int> counts_;
    // For each texel column, the mask's column over it and the last texel column under the same
    // mask column (kept for one mask width and texture width, which a game keeps).
    struct MaskRuns {
        int maskWidth = -1;
        int width = -1;
        std::vector<int> columns;
        std::vector<int> ends;
    };
    const MaskRuns& maskRuns(int maskWidth, int width);
    MaskRuns maskRuns_;
};

// A change of a paintable's surface at a blend shape's full weight (100): added, scaled by the
// weight over 100, to the origin and axes of the surface.
struct SurfaceShape {
    int blendShape = 0;
    Vec3 origin{};
    Vec3 axisU{};
    Vec3 axisV{};
};

// What paint can land on: a mesh whose paintable textures lie on a flat sheet in the object's
// local space. Texel (x, y) of a W x H texture sits at origin + axisU (x + 0.5) / W +
// axisV (y + 0.5) / H (row 0 at the origin's edge). The sheet follows the blend-shape weights
// of the skinned renderer on the same object, so a lifted strand is painted where it is now.
// Switched off (the component disabled) or hidden, nothing paints it.
class Paintable : public Component {
public:
    Vec3 origin{};
    Vec3 axisU{1, 0, 0};
    Vec3 axisV{0, -1, 0};
    std::vector<SurfaceShape> shapes;

    // The world position of a point of the sheet as it lies now (u, v from 0 to 1).
    Vec3 surfacePoint(float u, float v) const;
    // Paints, on every paintable texture of this object, the texels whose centres lie within
    // the sphere. Returns how many texels the sphere reached and let paint through (0: missed);
    // `nearest` gets the point of the sheet closest to the sphere's centre when it reached any.
    int paintSphere(Vec3 center, float radius, Rgba8 color, Vec3* nearest = nullptr);

    // The paintables that can take paint now, in the order they were switched on.
    static std::vector<Paintable*> live(const Engine& engine);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Sheet {
        Vec3 origin, axisU, axisV;
    };
    Sheet worldSheet() const;
};

// A sphere of paint: a radius and a colour. Painting with it reaches every live paintable of
// its engine.
class SpherePaintTool : public Component {
public:
    float radius = 0.1f;
    Color color = Color::white();

    // Paints at a world point; true when paint landed (the screen-hit report is raised then).
    bool paintAt(Vec3 worldPoint);

    // Raised each time paint lands, with the point of the painted surface nearest the sphere's
    // centre. Process-wide.
    static Event<Vec3> onScreenHit;
    static void ResetShared() { onScreenHit.clear(); }
};

// Paints with its tool at the tool's world position once a frame (after the updates, so the
// tool has moved for this frame) while enabled, and along the way the tool went since the frame
// before, in stamps a radius apart: a fast finger leaves a stroke, not dots. A stroke starts
// afresh each time the painter comes on; a move longer than kLongestStroke radii is a jump (the
// tool put somewhere else), not painted along.
class NearbyPainter : public Component {
public:
    static constexpr float kLongestStroke = 40.0f;
    SpherePaintTool* tool = nullptr;

protected:
    void onEnable() override { stroking_ = false; }
    void lateUpdate() override;

private:
    bool stroking_ = false;
    Vec3 last_{};
};

// A colour whose painted texels a counter can report.
class ColorMarker : public Component {
public:
    Color color = Color::white();
};

// Reports, for a marker, how many visible texels of its counted textures show the marker's
// colour. Counted textures: the listed ones, or when none are listed the paintable textures on
// its own object.
class ColorCounter : public Component {
public:
    std::vector<PaintableTexture*> textures;

    int count(const ColorMarker& marker) { return count(marker.color); }
    int count(Color color);
    int recount(Color color);
    // Visible texels of its counted textures, whatever colour they show (from the running counts).
    int visible();

private:
    // Calls f with each counted texture, walked in place: the game counts every frame it paints.
    template <class F>
    void eachCounted(F&& f) const;
};

} // namespace tressel

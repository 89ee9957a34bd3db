#pragma once

#include "platform/Material.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tressel {

class GameObject;

struct Resource {
    virtual ~Resource() = default;
    std::string path;
};

struct TextAsset : Resource {
    std::string text;
};

// One texel: red, green, blue and alpha, 0 to 255 each.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// A texture: a size and, when it holds an image, its RGBA8 texels row by row from row 0
// (width x height x 4 bytes). A texture made without texels has a size only.
struct Texture : Resource {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;

    // Sizes the texture and fills every texel; a size below 1 leaves it empty.
    void allocate(int w, int h, Rgba8 fill = {});
    bool hasTexels() const;
    // A texel outside the image (or of a texture without texels) reads as transparent black.
    Rgba8 texel(int x, int y) const;
    // Writes outside the image are ignored.
    void setTexel(int x, int y, Rgba8 value);
};

struct Sprite : Resource {
    std::string name;
    const Texture* texture = nullptr;
};

struct FontAsset : Resource {
    std::string name;
};

// Renderers given this asset's material share it with the asset (and keep it past an unload).
struct MaterialAsset : Resource {
    MaterialPtr material;
};

// A template ("prefab"): builds a fresh object tree under the given root when copied.
struct Template : Resource {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Resources by path. A missing path or the wrong type gives none, never an exception.
class Resources {
public:
    template <class T>
    static const T* load(const std::string& path) {
        auto it = table().find(path);
        if (it == table().end()) return nullptr;
        return dynamic_cast<const T*>(it->second.get());
    }
    static bool exists(const std::string& path) { return table().count(path) != 0; }

    static const TextAsset& addText(const std::string& path, std::string text);
    static const Texture& addTexture(const std::string& path, std::string name, int width = 256, int height = 256);
    static const Sprite& addSprite(const std::string& path, std::string name, const Texture* texture = nullptr);
    static const FontAsset& addFont(const std::string& path, std::string name);
    static const MaterialAsset& addMaterial(const std::string& path, Material material);
    static const Template& addTemplate(const std::string& path, std::function<void(GameObject&)> build);
    // A resource of a kind defined beside the registry (sound clips and the like).
    template <class T>
    static const T& add(const std::string& path, T resource) {
        return put(path, std::make_unique<T>(std::move(resource)));
    }
    static void remove(const std::string& path) {
        auto it = table().find(path);
        if (it == table().end()) return;
        replaced().push_back(std::move(it->second));
        table().erase(it);
    }
    static void clear() {
        table().clear();
        replaced().clear();
    }
    static std::size_t count() { return table().size(); }

    // "Unload resources no longer in use": nothing to free here; counted so callers can be checked.
    static void unloadUnusedAssets() { ++unloadCount(); }
    static int& unloadCount();

private:
    static std::map<std::string, std::unique_ptr<Resource>>& table();
    template <class T>
    static T& put(const std::string& path, std::unique_ptr<T> r) {
        r->path = path;
        T& ref = *r;
        auto& slot = table()[path];
        // A replaced resource may still be held by whoever loaded it: keep it until clear().
        if (slot) replaced().push_back(std::move(slot));
        slot = std::move(r);
        return ref;
    }
    static std::vector<std::unique_ptr<Resource>>& replaced();
};

} // namespace tressel

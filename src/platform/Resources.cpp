/*
 * Registers resources by path and gives textures their pixel access. Each add function builds its
 * object, fills in its fields and hands it to put(), which stores it and returns a reference.
 * Replaced and removed objects move to a second list, so pointers from load() remain valid until
 * clear() empties both. The lists and the unload counter are function-local statics, created on
 * first use.
 */
#include "platform/Resources.h"

namespace tressel {

void Texture::allocate(int w, int h, Rgba8 fill) {
    if (w < 1 || h < 1) {
        width = height = 0;
        texels.clear();
        return;
    }
    width = w;
    height = h;
    // Existing texels may be kept by the resize, so the loop below overwrites the whole buffer,
    // not just the added part.
    texels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = fill.r;
        texels[i + 1] = fill.g;
        texels[i + 2] = fill.b;
        texels[i + 3] = fill.a;
    }
}

bool Texture::hasTexels() const {
    // A texture from addTexture() has a size but an empty buffer; comparing the byte count keeps
    // texel() and setTexel() from indexing into it.
    return width > 0 && height > 0 &&
           texels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

Rgba8 Texture::texel(int x, int y) const {
    if (!hasTexels() || x < 0 || y < 0 || x >= width || y >= height) return {};
    // Widened to size_t before multiplying, so large images do not overflow int. With width 4,
    // texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {texels[i], texels[i + 1], texels[i + 2], texels[i + 3]};
}

void Texture::setTexel(int x, int y, Rgba8 value) {
    if (!hasTexels() || x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    texels[i] = value.r;
    texels[i + 1] = value.g;
    texels[i + 2] = value.b;
    texels[i + 3] = value.a;
}

std::map<std::string, std::unique_ptr<Resource>>& Resources::table() {
    static std::map<std::string, std::unique_ptr<Resource>> t;
    return t;
}

std::vector<std::unique_ptr<Resource>>& Resources::replaced() {
    static std::vector<std::unique_ptr<Resource>> r;
    return r;
}

int& Resources::unloadCount() {
    static int n = 0;
    return n;
}

const TextAsset& Resources::addText(const std::string& path, std::string text) {
    auto r = std::make_unique<TextAsset>();
    r->text = std::move(text);
    return put(path, std::move(r));
}

const Texture& Resources::addTexture(const std::string& path, std::string name, int width, int height) {
    auto r = std::make_unique<Texture>();
    r->name = std::move(name);
    r->width = width;
    r->height = height;
    return put(path, std::move(r));
}

const Sprite& Resources::addSprite(const std::string& path, std::string name, const Texture* texture) {
    auto r = std::make_unique<Sprite>();
    r->name = std::move(name);
    // The sprite does not own its texture; the pointer has to outlive the sprite's use.
    r->texture = texture;
    return put(path, std::move(r));
}

const FontAsset& Resources::addFont(const std::string& path, std::string name) {
    auto r = std::make_unique<FontAsset>();
    r->name = std::move(name);
    return put(path, std::move(r));
}

const MaterialAsset& Resources::addMaterial(const std::string& path, Material material) {
    auto r = std::make_unique<MaterialAsset>();
    r->material = std::make_shared<Material>(std::move(material));
    return put(path, std::move(r));
}

const Template& Resources::addTemplate(const std::string& path, std::function<void(GameObject&)> build) {
    auto r = std::make_unique<Template>();
    const auto slash = path.find_last_of('/');
    // The name is what follows the last slash: "ui/menu/Button" gives "Button", and a path without
    // a slash is used whole.
    r->name = slash == std::string::npos ? path : path.substr(slash + 1);
    r->build = std::move(build);
    return put(path, std::move(r));
}

} // namespace tressel

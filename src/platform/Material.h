#pragma once

#include "platform/Math.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace tressel {

struct Texture;

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

class Material;

// Materials are held by shared ownership: a renderer, a hand-over list or a game field that keeps
// one keeps it alive, so a material never dangles when the object whose renderer made it goes.
using MaterialPtr = std::shared_ptr<Material>;

// A shader name and a bag of named properties.
class Material {
public:
    using Property = std::variant<float, int, Color, Vec4, const Texture*>;

    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    // "A new material with the shader ...": an empty bag under that shader.
    static MaterialPtr create(std::string shader) { return std::make_shared<Material>(std::move(shader)); }
    // A private copy with the same shader and properties, named as the engine names instances.
    static MaterialPtr instanceOf(const Material& source) {
        auto m = std::make_shared<Material>(source);
        m->name_ = source.name_ + " (Instance)";
        return m;
    }

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool hasProperty(const std::string& name) const { return props_.count(name) != 0; }
    void setFloat(const std::string& n, float v) { props_[n] = v; }
    void setInt(const std::string& n, int v) { props_[n] = v; }
    void setColor(const std::string& n, Color v) { props_[n] = v; }
    void setVector(const std::string& n, Vec4 v) { props_[n] = v; }
    void setTexture(const std::string& n, const Texture* v) {
        props_[n] = v;
        heldTextures_.erase(n);
    }
    // Sets a texture this material keeps alive for as long as the property holds it: painted
    // texels stay readable through a material handed on after their painter's object is gone.
    void setHeldTexture(const std::string& n, std::shared_ptr<const Texture> v) {
        props_[n] = v.get();
        heldTextures_[n] = std::move(v);
    }
    float getFloat(const std::string& n) const { return get<float>(n, 0.0f); }
    int getInt(const std::string& n) const { return get<int>(n, 0); }
    Color getColor(const std::string& n) const { return get<Color>(n, Color::white()); }
    Vec4 getVector(const std::string& n) const { return get<Vec4>(n, Vec4{}); }
    const Texture* getTexture(const std::string& n) const { return get<const Texture*>(n, nullptr); }
    // "Copy every property": the whole bag.
    void copyPropertiesFrom(const Material& other) {
        props_ = other.props_;
        heldTextures_ = other.heldTextures_;
    }
    const std::map<std::string, Property>& properties() const { return props_; }

private:
    template <class T>
    T get(const std::string& n, T fallback) const {
        auto it = props_.find(n);
        if (it == props_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
    std::string shader_;
    std::string name_;
    std::map<std::string, Property> props_;
    std::map<std::string, std::shared_ptr<const Texture>> heldTextures_;
};

} // namespace tressel

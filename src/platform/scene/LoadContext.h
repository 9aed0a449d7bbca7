#pragma once

#include <string>
#include <string_view>

namespace kickvale {

class Binding;
class Component;
class SceneObject;
struct AudioClip;
struct SpriteAsset;

// What a field needs from the scene loader to resolve its data.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    // "A/B" from the scene root, "./A/B" from the root of the prefab being filled, "." for it.
    virtual SceneObject* ResolveObject(std::string_view path, std::string& error) = 0;
    // "Path#Type" gives that component; "Path" alone gives null with component set to nullptr
    // and object set, so the caller picks the first component of its own kind.
    virtual bool ResolveComponent(std::string_view reference, SceneObject*& object,
                                  Component*& component, std::string& error) = 0;
    virtual const SpriteAsset* FindSprite(std::string_view name, std::string& error) = 0;
    virtual const AudioClip* FindClip(std::string_view name, std::string& error) = 0;
    virtual bool ResolveBinding(std::string_view text, Binding& out, std::string& error) = 0;
};

}  // namespace kickvale

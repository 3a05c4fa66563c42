// Builds scene objects from level data: templates cloned at run time and
// scene files. References between objects resolve after the whole tree is
// built; the creation phase runs after every field is set. A load error
// names the file, the object and the field, and leaves nothing behind.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/transform.h"

namespace cs {

class Engine;
class GameObject;
struct Template;

// Clones a template. With `parent` it becomes the parent's child at the
// template's local placement; else it is placed at position and rotation.
// Logs the error and returns null when the data is wrong.
GameObject* buildTemplate(Engine& engine, const Template& t, GameObject* parent, const Vec3* position,
                          const Rotation* rotation);

// Loads a scene file's objects and button bindings into the engine. Returns
// false and fills `error` on bad data, with nothing of the scene left behind.
// `whenBuilt` runs once the whole tree is built and every field set, before
// the bindings and the creation phase: a scene change clears the old scene
// there, so a scene that fails to load leaves the old one running.
bool loadScene(Engine& engine, const nlohmann::json& scene, const std::string& file, std::string& error,
               const std::function<void()>& whenBuilt = {});

// Builds a template's tree with every field set from its data, hands the
// root to `read`, then frees the tree: it never reaches its creation phase
// and the data checks that need a level around it (a point to go to, a
// target to follow) are not asked, so a tool can read the design values of
// any template. Returns false and fills `error` when the data is wrong.
bool inspectTemplate(Engine& engine, const Template& t, const std::function<void(const GameObject&)>& read,
                     std::string& error);

// Checks a template's names (component types, fields, nested templates)
// without building it.
bool validateTemplate(Engine& engine, const Template& t, std::string& error);

}  // namespace cs

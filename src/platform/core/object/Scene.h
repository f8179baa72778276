#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;

// The objects of one loaded scene, owned through their roots. A scene is built by the builder
// registered under its path (Runtime::RegisterScene) and replaced as a whole by the next load.
class Scene {
 public:
  Scene(Runtime& runtime, std::string path);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Path() const { return path; }
  Runtime& GetRuntime() const { return runtime; }

  // A new active root object at the origin.
  GameObject& CreateObject(std::string name);
  // The first object active in the hierarchy with that name, depth first through the roots in
  // creation order; nullptr when there is none.
  GameObject* Find(std::string_view name) const;

  std::size_t RootCount() const { return roots.size(); }
  GameObject& GetRoot(std::size_t index) const { return *roots.at(index); }

 private:
  friend class GameObject;
  friend class Runtime;

  Runtime& runtime;
  std::string path;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace Engine

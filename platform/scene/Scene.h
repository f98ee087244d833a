/*
 * Keeps the identity of one loaded scene and shared ownership of its root objects. Public access
 * is read-only; GameObject and Engine, as friends, can reach the root list itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;

// A loaded scene: its name, build index and root objects (which own the rest).
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    // A copy would become a second owner of the same roots.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

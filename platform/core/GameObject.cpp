/*
 * Builds, links, switches, searches and copies the tree of game objects. A root is held by its
 * scene's list and a child by its parent's, so creating, re-parenting and cloning all end by
 * placing a shared pointer in one of those lists, while the raw pointers handed out own nothing.
 * Changes of activity meet in PropagateActive, which first updates the flags of a subtree and then
 * has the Engine wake or stop its components. Searches walk the loaded roots that the Engine
 * supplies. Destruction is only queued here.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

// The transform is made with the object and is its first component. components_ owns it;
// transform_ is a borrowed shortcut, valid as long as that entry stays.
GameObject::GameObject() {
    auto t = MakeShared<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first so their transforms never outlive their parent's.
    transform_->childTransforms_.clear();
    children_.clear();
    // The transform is one of these components, so it must go last: the lines above still use it
    // or need it alive.
    components_.clear();
}

namespace {
// asTemplate decides the scene of a root only. A child is adopted without it, so a caller wanting
// a template must pass a parent that is one, which CreateTemplate checks. The name is set before
// adoption because adoption may already activate the object.
GameObject* MakeObject(const std::string& name, Transform* parent, bool asTemplate) {
    auto go = MakeShared<GameObject>();
    GameObject* raw = go.get();
    raw->name = name;
    Engine& e = Engine::Get();
    if (parent) {
        e.AdoptChild(parent->gameObject(), std::move(go));
    } else {
        e.AdoptRoot(asTemplate ? e.TemplateScene() : e.SceneForNewObjects(), std::move(go), asTemplate);
    }
    return raw;
}
}  // namespace

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return MakeObject(name, parent, false); }

GameObject* GameObject::CreateTemplate(const std::string& name, Transform* parent) {
    if (parent && !parent->gameObject()->IsTemplate()) {
        Log::Warning("CreateTemplate: parent '" + parent->gameObject()->name +
                     "' is not a template; making a root template");
        parent = nullptr;
    }
    return MakeObject(name, parent, true);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " of '" + name + "' is outside 0-31; left at " +
                     std::to_string(layer_));
        return;
    }
    // The revision rises on every accepted call, even if the layer is the one already set; a
    // rejected layer leaves both values alone.
    layer_ = layer;
    ++layerRevision_;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

// The scene is read from the topmost ancestor, because re-parenting under another object leaves
// scene_ null on the moved one.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parentObject()) g = g->parentObject();
    return g->scene_;
}

GameObject* GameObject::parentObject() const {
    return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

namespace {
// Lists reused from call to call, one per depth: an OnEnable or OnDisable may switch other
// objects, which runs PropagateActive again inside. Switching objects on and off (what the
// object pool does many times a second) then allocates nothing once the lists have grown.
template <class T>
struct ScratchLevels {
    // Each list sits behind its own pointer, so growing `levels` in a nested call doesn't move a
    // list an outer call is still using.
    std::vector<std::unique_ptr<std::vector<T>>> levels;
    size_t depth = 0;
};

// Borrows the list of the current depth for one scope. Scratches must end in reverse order of
// creation, as locals do, since the destructor only steps the depth back by one.
template <class T>
class Scratch {
public:
    explicit Scratch(ScratchLevels<T>& s) : s_(s) {
        if (s.levels.size() == s.depth) s.levels.push_back(std::make_unique<std::vector<T>>());
        list_ = s.levels[s.depth++].get();
    }
    ~Scratch() {
        list_->clear();  // drops the components it kept alive
        --s_.depth;
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return *list_; }

private:
    ScratchLevels<T>& s_;
    std::vector<T>* list_;
};

// Never freed, so that an object switched off while the program exits still finds them.
template <class T>
ScratchLevels<T>& Buffers() {
    static auto* levels = new ScratchLevels<T>();
    return *levels;
}
}  // namespace

// activeSelf_ is the object's own switch; activeInHierarchy_ also needs every ancestor on.
// Switching an object on under an inactive parent therefore records the wish but runs no callback;
// they run when the parent is switched on.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    GameObject* p = parentObject();
    PropagateActive(p ? p->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Flags first, callbacks after: the whole subtree reads its new state before the first
    // Awake, OnEnable or OnDisable runs, so a component waking up on a fresh copy finds the
    // components below it (its bones' bodies, its health bar) as active ones.
    Scratch<GameObject*> changedBuffer(Buffers<GameObject*>());
    std::vector<GameObject*>& changed = *changedBuffer;
    MarkActive(now, changed);
    // Objects go away only at the end of the frame, so the pointers stay valid; one that a
    // callback has switched again meanwhile was handled by that switch.
    Scratch<std::shared_ptr<Component>> compsBuffer(Buffers<std::shared_ptr<Component>>());
    std::vector<std::shared_ptr<Component>>& comps = *compsBuffer;
    for (GameObject* g : changed) {
        // Templates get their flags updated like other objects, but their components are never
        // woken or stopped here.
        if (g->isTemplate_ || g->activeInHierarchy_ != now) continue;
        // Copies: a callback may add or remove components or children.
        comps.assign(g->components_.begin(), g->components_.end());
        for (auto& c : comps) {
            // A component's callback may switch this very object back, in which case the rest of
            // its components are left to that inner switch.
            if (g->activeInHierarchy_ != now) break;
            if (c->IsReleased() || c->IsDestroying()) continue;
            if (now)
                Engine::Get().ActivateComponent(c.get());
            else
                Engine::Get().DeactivateComponent(c.get(), true);
        }
    }
}

// Collects the objects whose effective state really changes, parents before children. A child that
// is itself switched off stays inactive whichever way the parent goes, so the walk ends there and
// its subtree is untouched.
void GameObject::MarkActive(bool now, std::vector<GameObject*>& changed) {
    Transform::HierarchyChanged(transform_);
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& ch : children_)
        if (ch->parentObject() == this && (ch->activeSelf_ && now) != ch->activeInHierarchy_)
            ch->MarkActive(ch->activeSelf_ && now, changed);
}

// On an inactive object or a template the component is only stored; PropagateActive activates it
// later if the object is switched on as a non-template.
void GameObject::Attach(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    Transform::HierarchyChanged(transform_);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_ && !isTemplate_) Engine::Get().ActivateComponent(raw);
}

// Null for an object with neither parent nor scene, such as a copy not yet adopted.
std::vector<std::shared_ptr<GameObject>>* GameObject::OwnerList() const {
    if (GameObject* p = parentObject()) return &p->children_;
    return scene_ ? &scene_->roots_ : nullptr;
}

// Unlinks the object and hands its ownership to the caller. The list must be looked up before the
// parent link is cut, since OwnerList follows that link.
std::shared_ptr<GameObject> GameObject::DetachFromOwner() {
    auto* list = OwnerList();
    std::shared_ptr<GameObject> self;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
        if (it != list->end()) {
            // Copied before the erase, as the list may hold the last reference to this object.
            self = *it;
            list->erase(it);
        }
    }
    Transform* oldParent = transform_->parent_;
    transform_->LinkParent(nullptr);
    scene_ = nullptr;
    Transform::HierarchyChanged(oldParent);
    return self;
}

namespace {
// The setter is supplied by a member function, so this free function needs no access to the flag
// itself.
void MarkTemplate(GameObject* g, bool t, void (*setter)(GameObject*, bool)) {
    setter(g, t);
    for (auto& c : g->children()) MarkTemplate(c.get(), t, setter);
}
}  // namespace

void GameObject::SetParentObject(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject()) return;
    // Starts at newParent, so making an object its own parent is refused too. A loop in the parent
    // links would make walks to the root, such as scene(), run forever.
    for (GameObject* g = newParent; g; g = g->parentObject())
        if (g == this) {
            Log::Warning("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    // World pose and scene are read before detaching, because both depend on the links that are
    // about to be cut.
    Vector3 wp = transform_->position();
    Quaternion wr = transform_->rotation();
    Vector3 ws = transform_->lossyScale();
    Scene* oldScene = scene();
    std::shared_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    if (newParent) {
        transform_->LinkParent(newParent->transform_);
        newParent->children_.push_back(self);
        Transform::HierarchyChanged(transform_);
        if (newParent->isTemplate_ != isTemplate_)
            MarkTemplate(this, newParent->isTemplate_, [](GameObject* g, bool t) { g->isTemplate_ = t; });
    } else {
        // An object that becomes a root stays in the scene of its former root.
        scene_ = oldScene ? oldScene : Engine::Get().SceneForNewObjects();
        scene_->roots_.push_back(self);
        Transform::HierarchyChanged(transform_);
    }
    transform_->MarkDirty();
    if (worldPositionStays) {
        transform_->SetPosition(wp);
        transform_->SetRotation(wr);
        // Local scale is world scale divided by the parent's, per axis: a world scale of 3 under a
        // parent scaled 2 becomes 1.5. Where the parent's scale is 0, the world value is used as
        // it is to avoid dividing by zero.
        Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3::one();
        transform_->SetLocalScale(
            {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
    }
    // Comes last, so callbacks set off by the new parent's state find the object already in its
    // final place.
    PropagateActive(newParent ? newParent->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
    auto* list = OwnerList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = OwnerList();
    if (!list) return;
    int cur = SiblingIndex();
    auto self = (*list)[cur];
    list->erase(list->begin() + cur);
    // Clamped after the removal, so the list's size is a valid index meaning the end. With four
    // siblings, three remain and any index of 3 or more puts the object last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, self);
    // The order of siblings is part of the tree's shape: walks meet them in it.
    Transform::HierarchyChanged(transform_);
}

bool GameObject::SendMessage(const std::string& method) {
    bool handled = false;
    // Keeps going after a behaviour has handled the message, so each one receives it.
    for (auto* b : GetComponents<Behaviour>())
        if (b->ReceiveMessage(method)) handled = true;
    return handled;
}

namespace {
// Visits parents before children and returns true as soon as f does, which stops the whole search.
// An object being destroyed, or an inactive one unless asked for, hides its entire subtree.
template <class F>
bool Walk(GameObject* g, bool includeInactive, F&& f) {
    if (!includeInactive && !g->activeInHierarchy()) return false;
    if (g->IsDestroying()) return false;
    if (f(g)) return true;
    for (auto& c : g->children())
        if (Walk(c.get(), includeInactive, f)) return true;
    return false;
}
}  // namespace

void GameObject::ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& f) {
    Engine::Get().ForEachLoadedRoot([&](GameObject* root) { return Walk(root, includeInactive, f); });
}

GameObject* GameObject::Find(const std::string& n) {
    GameObject* found = nullptr;
    Engine::Get().ForEachLoadedRoot([&](GameObject* root) {
        return Walk(root, false, [&](GameObject* g) {
            if (g->name != n) return false;
            found = g;
            return true;
        });
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    GameObject* found = nullptr;
    Engine::Get().ForEachLoadedRoot([&](GameObject* root) {
        return Walk(root, false, [&](GameObject* g) {
            if (g->tag != t) return false;
            found = g;
            return true;
        });
    });
    return found;
}

// Both lambdas return false so that the search runs through all roots instead of stopping at the
// first match.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    Engine::Get().ForEachLoadedRoot([&](GameObject* root) {
        Walk(root, false, [&](GameObject* g) {
            if (g->tag == t) out.push_back(g);
            return false;
        });
        return false;
    });
    return out;
}

namespace {
std::shared_ptr<GameObject> CloneTree(const GameObject* src, CloneSession& session, bool asTemplate);
}

// A given position or rotation is in world space and wins over the inherited pose. Otherwise a
// copy under a parent keeps the original's local pose, or its world pose if worldPositionStays is
// set and no position is given. For a root original at (1,0,0) and an unrotated, unscaled parent
// at (10,0,0), that means world (11,0,0) or (1,0,0).
GameObject* Instantiate(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                        Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    std::shared_ptr<GameObject> copy;
    {
        CloneSession session;
        copy = CloneTree(original, session, false);
        // Runs only after the whole tree is copied, when the session knows the pair of every
        // copied object and component.
        session.Remap();
    }
    GameObject* raw = copy.get();
    Engine& e = Engine::Get();
    Transform* t = raw->transform();
    if (parent) {
        Vector3 lp = t->localPosition();
        Quaternion lr = t->localRotation();
        // Activation is held back until the pose is set, so that the first callbacks, run by
        // PropagateActive below, see the copy where it belongs.
        e.AdoptChild(parent->gameObject(), std::move(copy), /*activate=*/false);
        if (worldPositionStays && !position) {
            // Keep the original's world pose.
            t->SetPosition(original->transform()->position());
            t->SetRotation(original->transform()->rotation());
        } else {
            t->SetLocalPosition(lp);
            t->SetLocalRotation(lr);
        }
    } else {
        e.AdoptRoot(e.SceneForNewObjects(), std::move(copy), false, /*activate=*/false);
        if (!position) {
            // The original may be a child, whose local pose would mean something else for a root,
            // so its world pose is taken.
            t->SetPosition(original->transform()->position());
            t->SetRotation(original->transform()->rotation());
        }
    }
    if (position) t->SetPosition(*position);
    if (rotation) t->SetRotation(*rotation);
    GameObject* p = raw->parentObject();
    raw->PropagateActive(p ? p->activeInHierarchy() : true);
    return raw;
}

namespace {
// Copies src and its descendants without placing the result in any scene; the returned pointer is
// its only owner until the caller adopts it.
std::shared_ptr<GameObject> CloneTree(const GameObject* src, CloneSession& session, bool asTemplate) {
    auto dst = MakeShared<GameObject>();
    dst->name = src->name;
    dst->tag = src->tag;
    dst->SetLayer(src->layer());
    Engine::InitClone(dst.get(), src, asTemplate);
    session.Map(const_cast<GameObject*>(src), dst.get());
    session.Map(src->transform(), dst->transform());
    for (auto& c : Engine::ComponentsOf(src)) {
        // The new object already made its own transform, which was mapped above; cloning the
        // original's would give it a second one.
        if (c.get() == src->transform() || c->IsReleased()) continue;
        auto cc = c->CloneComponent();
        session.Map(c.get(), cc.get());
        Engine::AttachClone(dst.get(), std::move(cc));
    }
    for (auto& ch : src->children()) {
        if (ch->IsDestroying()) continue;
        auto cc = CloneTree(ch.get(), session, asTemplate);
        Engine::AttachCloneChild(dst.get(), std::move(cc));
    }
    return dst;
}
}  // namespace

// The object remains usable after this call, as the Engine removes it later. Null is ignored.
void Destroy(Object* object, float delay) {
    if (!object) return;
    Engine::Get().QueueDestroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Get().MoveToPersistentScene(object);
}

/*
 * Routes pointer input to UI behaviours and draws the canvases. Each frame, Input updates the
 * layout, feeds the pointer transitions to OnDown, OnMove and OnUp, then runs the GUI passes. The
 * three handlers share one PointerState per pressed pointer; each tests the screen canvases anew
 * and passes the event to an object or its nearest ancestor with a fitting handler. Drawing
 * gathers each canvas's graphics with their inherited alpha and appends their geometry to the
 * batch.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeCast.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"

namespace {
// The object, from `go` up, whose active behaviours implement T; their handlers are returned.
template <class T>
GameObject* FindHandler(GameObject* go, std::vector<T*>* handlers = nullptr) {
    // A null go skips the loop and yields null, so callers can pass an empty hit unchecked. All
    // active matches on the first object that has one are collected, then the climb stops; an
    // object whose handlers are all inactive is passed over.
    for (GameObject* g = go; g; g = g->parentObject()) {
        bool found = false;
        for (Component* c : g->GetComponents<Component>()) {
            T* h = FastCast<T>(c);
            if (!h || !c->isActiveAndEnabled()) continue;
            found = true;
            if (handlers) handlers->push_back(h);
        }
        if (found) return g;
    }
    return nullptr;
}

// Returns the object whose handlers were called, or null. The list is complete before the first
// call, so a handler that adds components does not change who is called.
template <class T, class F>
GameObject* Execute(GameObject* go, F call) {
    std::vector<T*> hs;
    GameObject* target = FindHandler<T>(go, &hs);
    for (T* h : hs) call(h);
    return target;
}
}  // namespace

EventSystem::EventSystem() {}

EventSystem::~EventSystem() {
    if (Engine::Exists())
        if (auto* w = Engine::Get().FindSystem<RenderWorld>())
            RenderWorld::Remove(w->overlays, static_cast<RenderOverlay*>(this));
}

EventSystem& EventSystem::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.FindSystem<EventSystem>()) return *s;
    // The systems this one calls into exist first, so none is made while the engine walks them.
    InputSystem::Get();
    RenderWorld::Get();
    auto& s = e.GetOrCreateSystem<EventSystem>();
    // Reached only when the system has just been made, so the overlay is registered once. The
    // destructor removes the same RenderOverlay pointer.
    RenderWorld::Add(RenderWorld::Get().overlays, static_cast<RenderOverlay*>(&s));
    return s;
}

void EventSystem::AddCanvas(Canvas* c) { RenderWorld::Add(canvases_, c); }
void EventSystem::RemoveCanvas(Canvas* c) {
    RenderWorld::Remove(canvases_, c);
    // Entries are keyed by address: a later canvas at the same address must not find this one's.
    targets_.erase(c);
}

int EventSystem::AddGuiPass(std::function<void()> pass) {
    guiPasses_.push_back({++nextGuiPass_, std::move(pass)});
    return nextGuiPass_;
}

void EventSystem::RemoveGuiPass(int id) {
    guiPasses_.erase(std::remove_if(guiPasses_.begin(), guiPasses_.end(), [id](auto& p) { return p.first == id; }),
                     guiPasses_.end());
}

void EventSystem::UpdateLayout() {
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        // The root is fitted first because the rectangles below are placed from it. World canvases
        // pass through this call unchanged.
        c->FitToScreen(Screen::width(), Screen::height());
        c->SyncLayout();
    }
}

namespace {
// Depth first, parents before children, so later graphics draw over earlier ones.
void CollectUnder(GameObject* g, float alpha, std::vector<Graphic*>& out, std::vector<float>* alphas) {
    if (!g->activeInHierarchy()) return;
    float a = alpha;
    // Group alphas multiply on the way down and apply to the group's own graphics too: 0.5 inside
    // 0.5 gives 0.25.
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->isActiveAndEnabled()) a *= cg->alpha;
    g->ForEachComponent<Graphic>([&](Graphic* gr) {
        if (gr->isActiveAndEnabled() && !gr->IsDestroying()) {
            out.push_back(gr);
            if (alphas) alphas->push_back(a);
        }
    });
    for (auto& ch : g->children()) CollectUnder(ch.get(), a, out, alphas);
}
}  // namespace

void EventSystem::CollectGraphics(Canvas* c, std::vector<Graphic*>& out, std::vector<float>* alphas) {
    CollectUnder(c->gameObject(), 1.f, out, alphas);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& p) {
    std::vector<Canvas*> order;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    std::vector<RaycastResult> out;
    // Each canvas gets a depth band of 65536, the first starting at 1048576. Graphic 3 has depth
    // 1048579 on the first canvas and 983043 on the second, so the bands stay apart while no
    // canvas has more than 65536 graphics.
    int depthBase = 1 << 20;
    for (Canvas* c : order) {
        std::vector<Graphic*> gs;
        targets_[c].Collect(c, gs);
        for (int i = int(gs.size()) - 1; i >= 0; --i) {
            Graphic* g = gs[i];
            if (!g->raycastTarget) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !rt->ContainsWorldPoint(p)) continue;
            out.push_back({Ref<GameObject>(g->gameObject()), p, depthBase + i});
        }
        depthBase -= 1 << 16;
    }
    return out;
}

// A pointer has an entry only between its down and its up, so for any other id the answer is
// false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerCurrentRaycast.isValid();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Set before the old field is deactivated, so code run by that call already sees the new
    // selection.
    selected_ = go;
    if (old)
        if (auto* f = old->GetComponent<InputField>()) f->DeactivateInputField();
}

void EventSystem::Refresh(PointerEventData& d, Vector2 pos) {
    d.delta = pos - d.position;
    d.position = pos;
    d.hits = RaycastAll(pos);
    d.pointerCurrentRaycast = d.hits.empty() ? RaycastResult{} : d.hits.front();
}

void EventSystem::OnDown(int id, Vector2 pos) {
    PointerState& s = pointers_[id];
    s = {};
    s.down = true;
    PointerEventData& d = s.data;
    d.pointerId = id;
    d.position = pos;
    Refresh(d, pos);
    d.delta = {};
    d.pressPosition = pos;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.eligibleForClick = true;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();

    // Focus follows presses: a press outside the field being edited ends the edit.
    GameObject* fieldObj = nullptr;
    for (GameObject* g = hit; g && !fieldObj; g = g->parentObject())
        if (g->GetComponent<InputField>()) fieldObj = g;
    // Runs before the press handlers. With no field under the pointer it passes null, which clears
    // the selection.
    SetSelectedGameObject(fieldObj);

    GameObject* press = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
    // An element that handles only clicks still counts as pressed; without this, the comparison
    // with pointerPress in OnUp could not succeed for it.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;
    d.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::OnMove(int id, Vector2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    PointerEventData& d = it->second.data;
    Refresh(d, pos);
    GameObject* drag = d.pointerDrag.get();
    // Measured from the press point, so small steps add up: with a threshold of 10, an offset of
    // (6, 8) has length 10 and does not start a drag yet. Without a drag handler the press stays
    // eligible for a click however far it moves.
    if (drag && !d.dragging && (pos - d.pressPosition).magnitude() > dragThreshold) {
        d.dragging = true;
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    }
    // The target is read again since OnBeginDrag may have changed it. The first OnDrag follows in
    // the same move.
    if (d.dragging && (drag = d.pointerDrag.get())) Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(d); });
}

void EventSystem::OnUp(int id, Vector2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    // Handlers get a copy and the entry is erased before they run, so the pointer already counts
    // as released inside them.
    PointerEventData d = it->second.data;
    pointers_.erase(it);
    Refresh(d, pos);
    if (GameObject* press = d.pointerPress.get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // A click needs press and release to resolve to the same object, with no drag begun in
    // between.
    if (d.eligibleForClick && clickTarget && clickTarget == d.pointerPress.get())
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
    if (d.dragging) {
        // The drop goes to what lies under the pointer, before the dragged object hears of the
        // end, so OnEndDrag can act on the outcome.
        if (hit) Execute<IDropHandler>(hit, [&](IDropHandler* h) { h->OnDrop(d); });
        if (GameObject* drag = d.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
    }
}

void EventSystem::Input() {
    InputSystem::Get().UpdateOnce();
    // The hit tests below read the rectangles, so these must be current first.
    UpdateLayout();
    for (const auto& t : ::Input::pointerTransitions()) {
        switch (t.kind) {
            case PointerTransition::Kind::Down:
                OnDown(t.pointerId, t.position);
                break;
            case PointerTransition::Kind::Move:
                OnMove(t.pointerId, t.position);
                break;
            case PointerTransition::Kind::Up:
                OnUp(t.pointerId, t.position);
                break;
        }
    }
    // Walking a copy lets a pass add or remove passes. The change takes effect at the next call,
    // so a pass removed by an earlier one still runs this time.
    auto passes = guiPasses_;
    for (auto& [id, pass] : passes) pass();
}

void EventSystem::DrawScreen(SpriteBatch& batch, int /*width*/, int /*height*/) {
    UpdateLayout();
    std::vector<Canvas*> order;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : order) {
        std::vector<Graphic*> gs;
        std::vector<float> alphas;
        CollectGraphics(c, gs, &alphas);
        for (size_t i = 0; i < gs.size(); ++i) gs[i]->AppendGeometry(batch, alphas[i]);
    }
}

void EventSystem::DrawWorld(SpriteBatch& batch, const Camera& camera) {
    const Vector3 eye = camera.transform()->position();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || c->renderMode != Canvas::RenderMode::WorldSpace) continue;
        // A world panel is drawn by the cameras that draw its layer, like any other renderer.
        if ((camera.cullingMask & (1u << c->gameObject()->layer())) == 0) continue;
        c->SyncLayout();
        std::vector<Graphic*> gs;
        std::vector<float> alphas;
        CollectGraphics(c, gs, &alphas);
        // Marks where this panel's vertices begin, so the mirroring leaves those already in the
        // batch untouched.
        size_t first = batch.vertices.size();
        for (size_t i = 0; i < gs.size(); ++i) gs[i]->AppendGeometry(batch, alphas[i]);
        // UI reads the right way from either side: seen from behind (a bar turned to look at
        // the camera), the panel is mirrored about its vertical centre line.
        const Transform* t = c->transform();
        Vector3 o = t->position(), fwd = t->forward();
        if (Vector3::Dot(eye - o, fwd) > 0) {
            Vector3 right = t->right();
            for (size_t v = first; v < batch.vertices.size(); ++v) {
                SpriteVertex& sv = batch.vertices[v];
                Vector3 p{sv.x, sv.y, sv.z};
                // Reflects p across the plane through o that is perpendicular to right. With o at
                // 0 and right along x, a point at x = 3 has a dot product of 3, moves by -6 and
                // lands at -3. This needs right to have unit length.
                p -= right * (2.f * Vector3::Dot(p - o, right));
                sv.x = p.x;
                sv.y = p.y;
                sv.z = p.z;
            }
        }
    }
}

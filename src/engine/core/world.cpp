/*
 * Runs the life of a world's objects and components, from awake through the hooks of each frame to
 * teardown. New components enter per-hook lists, are awoken at once or when the outermost
 * construction scope ends, and get start in the first step in which they take part. step drives
 * systems, fixed updates, starts, updates, scheduled calls and late updates in that order, then
 * carries out destruction. Destroying only marks and queues; flush_destroys runs the last hooks
 * and frees the memory. The lists hold raw pointers, so a component must leave all of them before
 * it is freed.
 */
#include "engine/core/world.h"

#include <algorithm>

namespace engine {
namespace {
// Live worlds in creation order; the newest is current unless another one is being run.
std::vector<world*> g_worlds;
world* g_running = nullptr;
// Caps what one frame adds to the fixed-step accumulator. At a fixed step of 0.02, a two-second
// hitch costs 16 or 17 fixed steps instead of 100; the rest of that time gets no fixed steps.
constexpr float max_frame_for_fixed_steps = 0.3333f;

// Makes a world current while it runs code of its own (a frame, a hook, its teardown), so the
// singletons its components reach are its own even when another world is alive.
class running_scope {
public:
    // Scopes nest: a world that runs code inside another's hook hands the role back when its scope
    // ends.
    explicit running_scope(world& w) : m_previous(g_running) { g_running = &w; }
    ~running_scope() { g_running = m_previous; }
    running_scope(const running_scope&) = delete;
    running_scope& operator=(const running_scope&) = delete;

private:
    world* m_previous;
};
}  // namespace

world::world() { g_worlds.push_back(this); }

world::~world() {
    const running_scope running(*this);
    for (auto& root : m_roots) destroy(*root);
    // Runs the teardown hooks while the services still exist; those are erased further down, in
    // the reverse of their listed order.
    flush_destroys();
    m_roots.clear();
    m_calls.clear();
    for (auto it = m_service_order.rbegin(); it != m_service_order.rend(); ++it) m_services.erase(*it);
    std::erase(g_worlds, this);
}

world* world::current() {
    if (g_running) return g_running;
    return g_worlds.empty() ? nullptr : g_worlds.back();
}

object& world::create_object(std::string name) {
    m_roots.push_back(std::make_unique<object>(*this, std::move(name)));
    return *m_roots.back();
}

// For "a/b/c" this takes the first root named "a" that is not being destroyed and asks it for
// "b/c". Later roots of the same name are not tried.
object* world::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (const auto& r : m_roots) {
        if (r->name() != top || r->is_destroying()) continue;
        return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    }
    return nullptr;
}

void world::keep_across_loads(object& o) {
    // unload_scene tests roots only, so keeping an object means keeping the root above it, with
    // the whole tree under that root.
    object* top = &o;
    while (top->parent()) top = top->parent();
    if (!is_kept_across_loads(*top)) m_kept.emplace_back(top);
}

bool world::is_kept_across_loads(const object& o) const {
    return std::any_of(m_kept.begin(), m_kept.end(), [&](const weak<object>& k) { return k.get() == &o; });
}

// The roots are only queued here; they stay in m_roots until the next flush.
void world::unload_scene() {
    for (auto& r : m_roots)
        if (!is_kept_across_loads(*r)) destroy(*r);
}

world::construction_scope::construction_scope(world& w) : m_world(w) { ++m_world.m_construction_depth; }

world::construction_scope::~construction_scope() {
    // Only the outermost scope wakes the components, so each awake can reach everything built
    // within the nested scopes.
    if (--m_world.m_construction_depth > 0) return;
    // Taken out of the member first, because an awake may open a scope of its own and fill the
    // list again.
    auto pending = std::move(m_world.m_pending_awake);
    m_world.m_pending_awake.clear();
    for (auto& h : pending) {
        component* c = h.get();
        // An earlier awake may have destroyed this one. A component skipped because its owner is
        // not live stays unawoken, and wake can still run it later.
        if (!c || c->m_destroying || !c->owner().is_live()) continue;
        m_world.run_awake(*c);
        if (c->m_enabled) m_world.enable(*c);
    }
}

namespace {
constexpr std::uint32_t not_listed = 0xffffffffu;
constexpr std::size_t hook_prefetch_distance = 8;
}  // namespace

bool world::takes_part(const component& c) { return c.m_enabled && !c.m_destroying && c.m_owner_live; }

// The slot remembers the component's index, so list_remove needs no search.
void world::list_add(frame_list which, component& c) {
    auto& list = m_lists[static_cast<std::size_t>(which)];
    c.m_list_slots[static_cast<std::size_t>(which)] = static_cast<std::uint32_t>(list.items.size());
    list.items.push_back(&c);
}

void world::list_remove(frame_list which, component& c) {
    std::uint32_t& slot = c.m_list_slots[static_cast<std::size_t>(which)];
    if (slot == not_listed) return;
    auto& list = m_lists[static_cast<std::size_t>(which)];
    // Leaves a gap instead of erasing, since a loop may be walking the list by index. Removing b
    // from a, b, c gives a, null, c; compaction later moves c to slot 1.
    list.items[slot] = nullptr;
    list.has_gaps = true;
    slot = not_listed;
}

void world::list_compact(frame_list which) {
    auto& list = m_lists[static_cast<std::size_t>(which)];
    if (!list.has_gaps) return;
    std::size_t kept = 0;
    for (component* c : list.items)
        if (c) {
            c->m_list_slots[static_cast<std::size_t>(which)] = static_cast<std::uint32_t>(kept);
            list.items[kept++] = c;
        }
    list.items.resize(kept);
    list.has_gaps = false;
}

void world::component_added(component& c) {
    c.m_list_slots.fill(not_listed);
    list_add(frame_list::all, c);
    if (c.m_hears_trigger_stay) ++m_trigger_stay_listeners;
    const std::uint8_t hooks = c.m_frame_hooks;
    // Each frame hook waits for start, so any of them puts the component in line for it.
    if (hooks != 0) list_add(frame_list::unstarted, c);
    if (hooks & frame_hook::fixed_update) list_add(frame_list::fixed_update, c);
    if (hooks & frame_hook::update) list_add(frame_list::update, c);
    if (hooks & frame_hook::late_update) list_add(frame_list::late_update, c);
    if (m_construction_depth > 0) {
        m_pending_awake.emplace_back(&c);
        return;
    }
    // Under an inactive owner the component is listed but not awoken; wake does that.
    if (!c.owner().active_in_hierarchy()) return;
    run_awake(c);
    if (c.m_enabled) enable(c);
}

void world::run_awake(component& c) {
    if (c.m_awoken) return;
    // Set before the call, so an awake that leads back here does not run twice.
    c.m_awoken = true;
    const running_scope running(*this);
    c.awake();
}

void world::enable(component& c) {
    // m_enabled_notified pairs the hooks: on_enable does not repeat without an on_disable between,
    // and on_disable runs only after an on_enable. Neither comes before awake.
    if (c.m_enabled_notified || c.m_destroying || !c.m_awoken) return;
    c.m_enabled_notified = true;
    const running_scope running(*this);
    c.on_enable();
}

void world::disable(component& c) {
    if (!c.m_enabled_notified) return;
    c.m_enabled_notified = false;
    const running_scope running(*this);
    c.on_disable();
}

void world::wake(object& o) {
    if (m_construction_depth > 0) return;  // the scope's end wakes the tree
    std::vector<object*> stack{&o};
    while (!stack.empty()) {
        object* cur = stack.back();
        stack.pop_back();
        // Components may add components while waking: index, do not iterate.
        for (std::size_t i = 0; i < cur->m_components.size(); ++i) {
            component& c = *cur->m_components[i];
            if (c.m_destroying) continue;
            run_awake(c);
            if (c.m_enabled) enable(c);
        }
        // Pushed in reverse so the first child is popped first. Parents wake before their
        // children, and an inactive child keeps its whole subtree asleep.
        for (auto it = cur->m_children.rbegin(); it != cur->m_children.rend(); ++it)
            if ((*it)->m_active) stack.push_back(it->get());
    }
}

// The object stays allocated until the flush, so references held by running hooks remain usable
// for now. Repeated calls do nothing.
void world::destroy(object& o) {
    if (o.m_destroying) return;
    o.m_destroying = true;
    o.refresh_hierarchy();
    m_pending_object_destroys.emplace_back(&o);
}

void world::destroy(component& c) {
    if (c.m_destroying) return;
    // on_disable runs right away, while on_destroy waits for the flush.
    disable(c);
    c.m_destroying = true;
    c.owner().components_changed();
    m_pending_component_destroys.emplace_back(&c);
}

template <class Hook>
void world::run_hook(frame_list which, Hook&& hook) {
    // Hooks may add components: walk by index up to the count at the start.
    const auto& list = m_lists[static_cast<std::size_t>(which)].items;
    // Components added during the walk lie past this count and wait for the next one.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Components lie wherever their objects were made: ask for one a few visits ahead.
        if (i + hook_prefetch_distance < n) __builtin_prefetch(list[i + hook_prefetch_distance]);
        // Requiring m_started keeps every frame hook behind start; a component first listed during
        // this frame's updates gets none of them until the next step.
        if (component* c = list[i]; c && c->m_started && takes_part(*c)) hook(*c);
    }
}

void world::step(float unscaled_dt) {
    const running_scope running(*this);
    if (unscaled_dt < 0.0f) unscaled_dt = 0.0f;
    m_time.unscaled_delta_time = unscaled_dt;
    m_time.delta_time = unscaled_dt * m_time.time_scale;
    m_time.unscaled_time += unscaled_dt;
    ++m_time.frame_count;
    // While this is set, flush_destroys leaves the lists uncompacted, so indexes held by the loops
    // below stay right.
    m_in_step = true;

    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->begin_frame();

    const float frame_dt = m_time.delta_time;
    m_fixed_accumulator += std::min(frame_dt, max_frame_for_fixed_steps);
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over to the
    // next frame. The second test prevents an endless loop when the step length is zero.
    while (m_fixed_accumulator >= m_time.fixed_delta_time && m_time.fixed_delta_time > 0.0f) {
        m_fixed_accumulator -= m_time.fixed_delta_time;
        m_time.delta_time = m_time.fixed_delta_time;
        for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->fixed_step(m_time.fixed_delta_time);
        run_hook(frame_list::fixed_update, [](component& c) { c.fixed_update(); });
    }
    // Fixed steps saw their own length as delta_time; the frame's value returns for the other
    // hooks. Game time moves on only now, so fixed_update still reads the previous frame's time.
    m_time.delta_time = frame_dt;
    m_time.time += frame_dt;

    // Hooks may add components: walk by index up to the count at the start of each loop.
    auto& unstarted = m_lists[static_cast<std::size_t>(frame_list::unstarted)].items;
    const std::size_t waiting = unstarted.size();
    for (std::size_t i = 0; i < waiting; ++i) {
        component* c = unstarted[i];
        // A disabled component keeps its place in line and starts in a later step, once it takes
        // part.
        if (!c || !takes_part(*c)) continue;
        list_remove(frame_list::unstarted, *c);
        c->m_started = true;
        c->start();
    }
    // Allowed inside the step because the walk over this list has ended.
    list_compact(frame_list::unstarted);
    run_hook(frame_list::update, [](component& c) { c.update(); });

    run_scheduled_calls();

    run_hook(frame_list::late_update, [](component& c) { c.late_update(); });

    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->end_frame();
    m_in_step = false;
    run_timed_destroys();
    flush_destroys();
}

void world::destroy(object& o, float delay) {
    // Due in game time, so a time scale of zero holds it back. With a delay of 2 at time 3, the
    // object goes at the end of the first step that reaches 5.
    m_timed_destroys.push_back({weak<object>(&o), m_time.time + std::max(delay, 0.0f)});
}

void world::run_timed_destroys() {
    std::erase_if(m_timed_destroys, [this](const timed_destroy& d) {
        object* o = d.target.get();
        if (o && m_time.time < d.due) return false;
        if (o) destroy(*o);
        return true;
    });
}

// A negative interval means a single run. Otherwise the call repeats until it is cancelled or its
// owner goes.
void world::schedule(component& owner, std::string name, float delay, float interval,
                     std::function<void()> action) {
    m_calls.push_back({weak<component>(&owner), std::move(name), m_time.time + std::max(delay, 0.0f),
                       interval, std::move(action)});
}

void world::cancel(const component& owner, std::string_view name, bool all) {
    // Only flags the entries, because an action may cancel calls while run_scheduled_calls is
    // walking the list; that function erases them afterwards.
    for (auto& call : m_calls)
        if (call.owner.get() == &owner && (all || call.name == name)) call.cancelled = true;
}

bool world::has_scheduled(const component& owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const scheduled_call& c) {
        return !c.cancelled && c.owner.get() == &owner && c.name == name;
    });
}

void world::run_scheduled_calls() {
    // Calls scheduled by an action lie past this count and wait for the next step.
    const std::size_t n = m_calls.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (m_calls[i].cancelled) continue;
        component* owner = m_calls[i].owner.get();
        // Only destruction ends a call; a disabled owner's calls still run.
        if (!owner || owner->m_destroying || owner->owner().is_destroying()) {
            m_calls[i].cancelled = true;
            continue;
        }
        if (m_time.time < m_calls[i].due) continue;
        auto action = m_calls[i].action;  // the call may schedule more and move the list
        // Settled before the action runs, so inside a single-run action has_scheduled no longer
        // counts it. A repeat advances from its due time, not from now: due at 1.0 with interval
        // 0.5, it is next due at 1.5 even if this frame is late. Missed runs are made up one per
        // step.
        if (m_calls[i].interval < 0.0f)
            m_calls[i].cancelled = true;
        else
            m_calls[i].due += std::max(static_cast<double>(m_calls[i].interval), 1e-6);
        action();
    }
    std::erase_if(m_calls, [](const scheduled_call& c) { return c.cancelled || !c.owner; });
}

void world::destroy_component_now(component& c) {
    if (c.m_destroyed) return;
    c.m_destroyed = true;
    c.m_destroying = true;
    if (c.m_hears_trigger_stay) --m_trigger_stay_listeners;
    c.owner().components_changed();
    // Does nothing if destroy already disabled the component. Otherwise on_disable still comes
    // before on_destroy, and a component that never awoke gets no on_destroy.
    disable(c);
    if (c.m_awoken) c.on_destroy();
    for (std::size_t i = 0; i < frame_list_count; ++i) list_remove(static_cast<frame_list>(i), c);
}

// Tears down children before the object's own components and returns whether any component was
// torn down, which sends the parent round again. A leaf with one component takes two passes: one
// to destroy it, one to find nothing left.
bool world::destroy_now(object& o) {
    o.m_destroying = true;
    o.refresh_hierarchy();
    // Hooks may add children or components to a dying object, or move its children away:
    // walk a copy of the children and the components by index, and go round again while
    // hooks ran, so whatever they added is torn down too. Nothing is freed until the walk ends.
    bool ran_hooks = false;
    for (bool again = true; again;) {
        again = false;
        const std::vector<object*> children = [&] {
            std::vector<object*> out;
            out.reserve(o.m_children.size());
            for (const auto& ch : o.m_children) out.push_back(ch.get());
            return out;
        }();
        // A hook may have moved this child to another parent since the copy was made; it is then
        // no longer part of this teardown.
        for (object* ch : children)
            if (ch->m_parent == &o && destroy_now(*ch)) again = true;
        for (std::size_t i = 0; i < o.m_components.size(); ++i)
            if (component& c = *o.m_components[i]; !c.m_destroyed) {
                destroy_component_now(c);
                again = true;
            }
        ran_hooks = ran_hooks || again;
    }
    return ran_hooks;
}

void world::flush_destroys() {
    // Teardown hooks may queue further destroys, so this repeats until both queues are empty. Each
    // batch is moved out first, leaving the members free to take new entries.
    while (!m_pending_object_destroys.empty() || !m_pending_component_destroys.empty()) {
        auto components = std::move(m_pending_component_destroys);
        m_pending_component_destroys.clear();
        for (auto& h : components) {
            component* c = h.get();
            // The handle is empty when the component was already freed, for example along with its
            // object.
            if (!c) continue;
            destroy_component_now(*c);
            // Fetched before the erase below, which frees the component.
            object& owner = c->owner();
            std::erase_if(owner.m_components, [c](const auto& p) { return p.get() == c; });
            owner.components_changed();
        }
        auto objects = std::move(m_pending_object_destroys);
        m_pending_object_destroys.clear();
        for (auto& h : objects) {
            object* o = h.get();
            if (!o) continue;
            destroy_now(*o);
            // Looked up after the hooks have run, as they may have given the object a new parent.
            auto& siblings = o->m_parent ? o->m_parent->m_children : m_roots;
            std::erase_if(siblings, [o](const auto& p) { return p.get() == o; });
        }
    }
    if (!m_in_step)
        for (std::size_t i = 0; i < frame_list_count; ++i) list_compact(static_cast<frame_list>(i));
    std::erase_if(m_kept, [](const weak<object>& k) { return !k; });
}

// Unlike run_hook this does not ask for m_started, so enabled components still waiting for start
// are called too.
template <class Call>
void world::for_each_active_component(Call&& call) {
    const auto& all = m_lists[static_cast<std::size_t>(frame_list::all)].items;
    const std::size_t n = all.size();
    for (std::size_t i = 0; i < n; ++i)
        if (component* c = all[i]; c && takes_part(*c)) call(*c);
}

void world::notify_application_pause(bool paused) {
    const running_scope running(*this);
    for_each_active_component([paused](component& c) { c.on_application_pause(paused); });
}

// Only tells the components; nothing is destroyed here.
void world::notify_application_quit() {
    const running_scope running(*this);
    for_each_active_component([](component& c) { c.on_application_quit(); });
}

}  // namespace engine

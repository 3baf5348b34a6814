/*
 * Keeps listeners and delayed events in two static containers shared by the whole process. Firing
 * looks up the list for one event class and calls its listeners before returning, while queued
 * events wait until a tick uses up their delay and then take the same delivery path. Both loops
 * run backwards by index, because a listener may change the containers while it is being called.
 */
#include "foundation/world_events/WorldSimulation.h"

#include "engine/core/Time.h"

namespace Game::Gameplay::WorldEvents {

std::unordered_map<std::type_index, std::vector<WorldSimulation::Entry>>& WorldSimulation::Listeners() {
    static std::unordered_map<std::type_index, std::vector<Entry>> map;
    return map;
}

std::vector<WorldSimulation::QueuedEvent>& WorldSimulation::Queued() {
    static std::vector<QueuedEvent> queue;
    return queue;
}

// A listener that is no engine object cannot be checked and counts as alive, so it must unregister
// before it is destroyed.
bool WorldSimulation::Entry::Alive() const {
    if (!isObject) return true;
    auto h = handle.lock();
    return h && h->object;
}

// Duplicates are kept: a listener registered twice for a class is called twice and needs two calls
// to Unregister.
void WorldSimulation::Register(std::type_index type, IWorldEventListener* listener) {
    if (!listener) return;
    auto& list = Listeners()[type];
    if (list.capacity() < 16) list.reserve(16);
    Entry e{listener, {}, false};
    if (auto* obj = dynamic_cast<engine::Object*>(listener)) {
        e.handle = obj->Handle();
        e.isObject = true;
    }
    list.push_back(std::move(e));
}

void WorldSimulation::Unregister(std::type_index type, IWorldEventListener* listener) {
    auto it = Listeners().find(type);
    if (it == Listeners().end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].listener == listener) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void WorldSimulation::Deliver(std::type_index type, IWorldEvent& e) {
    auto it = Listeners().find(type);
    if (it == Listeners().end()) return;
    // By position from the last to the first, re-reading the list each step: a listener may
    // unregister itself or fire further events while this runs. Listeners are in a map node that
    // never moves, so `list` stays valid.
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        // Copied, because ProcessEvent may register listeners and reallocate the vector. A
        // listener that removes itself shifts down only entries already called.
        Entry entry = list[i];
        if (!entry.Alive()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // destroyed without unregistering
            continue;
        }
        entry.listener->ProcessEvent(e);
    }
}

void WorldSimulation::Queue(std::shared_ptr<IWorldEvent> e, float delay) { Queued().push_back({std::move(e), delay}); }

void WorldSimulation::Tick() { Tick(engine::Time::DeltaTime()); }

void WorldSimulation::Tick(float deltaTime) {
    auto& queue = Queued();
    for (size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size()) continue;
        // With a delay of 0.05 and ticks of 0.02, the third tick leaves -0.01 and delivers the
        // event.
        queue[i].Timer -= deltaTime;
        if (queue[i].Timer > 0) continue;
        std::shared_ptr<IWorldEvent> e = queue[i].Event;
        // Erased before delivery, with `e` keeping the event alive. Whatever a listener queues now
        // lands behind `i` and waits for the next tick.
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        IWorldEvent& ref = *e;
        Deliver(typeid(ref), ref);  // queued events go by their runtime class
    }
}

// Destroyed listeners count too until a delivery drops them.
size_t WorldSimulation::ListenerCount(std::type_index type) {
    auto it = Listeners().find(type);
    return it == Listeners().end() ? 0 : it->second.size();
}

void WorldSimulation::Reset() {
    Listeners().clear();
    Queued().clear();
    Freeze = false;
}

}  // namespace Game::Gameplay::WorldEvents

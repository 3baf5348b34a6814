#pragma once
// The process-wide world-event bus. Listeners register per exact event class and receive each
// event synchronously, the last registered first. A listener that is an engine object and was
// destroyed without unregistering is dropped rather than called. Queued events are delivered by
// Tick (once per frame) once their delay has passed; Freeze halts bodies, moving pieces and enemies.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents {

class WorldSimulation {
public:
    struct QueuedEvent {
        std::shared_ptr<IWorldEvent> Event;
        float Timer = 0;
    };

    template <class T>
    static void RegisterListener(IWorldEventListener* listener) {
        Register(typeid(T), listener);
    }
    template <class T>
    static void UnRegisterListener(IWorldEventListener* listener) {
        Unregister(typeid(T), listener);
    }
    // Delivers to the listeners of the class named at the call, not the event's runtime class.
    template <class T>
    static void FireEvent(T& worldEvent) {
        Deliver(typeid(T), worldEvent);
    }
    template <class T>
    static void FireEvent(T&& worldEvent) {
        T e = std::move(worldEvent);
        Deliver(typeid(T), e);
    }
    template <class T>
    static void FireEvent() {
        T e{};
        Deliver(typeid(T), e);
    }
    template <class T>
    static void QueueEvent(T worldEvent, float delay) {
        Queue(std::make_shared<T>(std::move(worldEvent)), delay);
    }

    // Counts down the queued events by the frame's scaled time and delivers the due ones.
    static void Tick();
    static void Tick(float deltaTime);

    static inline bool Freeze = false;

    static size_t ListenerCount(std::type_index type);
    static size_t QueuedCount() { return Queued().size(); }
    // Forgets every listener and queued event (tests).
    static void Reset();

private:
    struct Entry {
        IWorldEventListener* listener;
        std::weak_ptr<engine::detail::ObjectHandle> handle;
        bool isObject;
        bool Alive() const;
    };
    static void Register(std::type_index type, IWorldEventListener* listener);
    static void Unregister(std::type_index type, IWorldEventListener* listener);
    static void Deliver(std::type_index type, IWorldEvent& e);
    static void Queue(std::shared_ptr<IWorldEvent> e, float delay);
    static std::unordered_map<std::type_index, std::vector<Entry>>& Listeners();
    static std::vector<QueuedEvent>& Queued();
};

}  // namespace Game::Gameplay::WorldEvents

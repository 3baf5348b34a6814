/*
 * Forwards each query to the current input system, which is looked up anew on every call, so no
 * pointer to a system is kept here between calls. Without a system the answers are neutral ones,
 * such as false, 0, a null pointer or an empty list, and callers need no check of their own before
 * asking.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

bool Input::isReady() { return InputSystem::Current() != nullptr; }
InputSystem* Input::system() { return InputSystem::Current(); }

Player* Input::GetPlayer(int id) {
    auto* s = InputSystem::Current();
    return s ? s->GetPlayer(id) : nullptr;
}

std::vector<Player*> Input::GetPlayers() {
    auto* s = InputSystem::Current();
    return s ? s->players() : std::vector<Player*>{};
}

std::vector<Controller*> Input::GetControllers() {
    auto* s = InputSystem::Current();
    return s ? s->controllers() : std::vector<Controller*>{};
}

// Custom is also the answer when no system runs; isReady tells the two cases apart.
ControllerType Input::lastInputKind() {
    auto* s = InputSystem::Current();
    return s ? s->lastInputKind() : ControllerType::Custom;
}

bool Input::GetKey(SDL_Scancode key) {
    auto* s = InputSystem::Current();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(SDL_Scancode key) {
    auto* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(SDL_Scancode key) {
    auto* s = InputSystem::Current();
    return s && s->GetKeyUp(key);
}
bool Input::anyKey() {
    auto* s = InputSystem::Current();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    auto* s = InputSystem::Current();
    return s && s->anyKeyDown();
}

bool Input::GetMouseButton(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonUp(button);
}
Vec2 Input::mousePosition() {
    auto* s = InputSystem::Current();
    return s ? s->mousePosition() : Vec2{};
}
Vec2 Input::mouseScrollDelta() {
    auto* s = InputSystem::Current();
    return s ? s->mouseScrollDelta() : Vec2{};
}

int Input::touchCount() {
    auto* s = InputSystem::Current();
    return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    auto* s = InputSystem::Current();
    // The range is checked before the cast to size_t, which would turn -1 into a huge index.
    if (!s || index < 0 || index >= s->touchCount()) return Touch{};
    return s->touches()[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    // Static because a reference is returned: a local vector would be gone before the caller could
    // read it.
    static const std::vector<Touch> kNone;
    auto* s = InputSystem::Current();
    return s ? s->touches() : kNone;
}
TouchControls* Input::touchControls() {
    auto* s = InputSystem::Current();
    return s ? &s->touchControls() : nullptr;
}

}  // namespace engine::input

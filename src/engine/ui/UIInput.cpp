/*
 * Turns SDL events or the input library's state into one frame's lists of pointer, navigation,
 * text and key records. Both sources go through the same injection methods, so a consumer can't
 * tell them apart. Once PollInputLibrary has run, OnEvent drops the SDL events that would repeat
 * what polling gives. The records last until Clear, while finger ids, the last mouse position and
 * the stick directions carry over from frame to frame.
 */
#include "engine/ui/UIInput.h"

#include "engine/input/Input.h"

namespace engine::ui {

// Empties just the frame's records. fingers_, lastMouse_ and axisState_ stay, or a held finger
// would get a new id and a held stick would count as a new push.
void UIInput::Clear() {
    pointers.clear();
    moves.clear();
    submits = 0;
    cancels = 0;
    keys.clear();
}

void UIInput::Pointer(PointerInput::Kind kind, int id, Vec2 position, InputButton button) {
    pointers.push_back({kind, id, position, button, {}});
}

void UIInput::Scroll(int id, Vec2 position, Vec2 delta) {
    pointers.push_back({PointerInput::Kind::Scroll, id, position, InputButton::Left, delta});
}

// Maps SDL's finger ids to small numbers that stay the same while the finger is down. With 0 and 2
// in use, the search finds 0 taken, then 1 free, and the break leaves before ++id runs. A release
// erases the entry after reading it, so the up record still has the finger's id and the next
// finger can reuse it.
int UIInput::FingerId(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int id;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest id not in use, as fingers are numbered on phones.
        id = 0;
        for (bool used = true; used; ++id) {
            used = false;
            for (auto& [f, n] : fingers_)
                if (n == id) used = true;
            if (!used) break;
        }
        fingers_[finger] = id;
    }
    if (release) fingers_.erase(finger);
    return id;
}

// Scales from window to screen size, aims at the middle of the window pixel and flips y to count
// from the bottom. With a 400x300 window on an 800x600 screen, (10, 0) becomes (21, 599). The
// scale stays 1 when the window is unknown or has no size.
Vec2 UIInput::MousePoint(int x, int y, uint32_t windowId, int screenWidth, int screenHeight) const {
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(screenWidth) / ww;
            sy = static_cast<float>(screenHeight) / wh;
        }
    }
    return {x * sx + 0.5f * sx, screenHeight - (y * sy + 0.5f * sy)};
}

void UIInput::PollInputLibrary() {
    using engine::input::Input;
    using engine::input::TouchPhase;
    using Kind = PointerInput::Kind;
    fromInputLibrary_ = true;
    Vec2 mouse = Input::mousePosition();
    // The move goes in ahead of the presses, so the records read in order: pointer arrives, then
    // button goes down. lastMouse_ starts at (-1, -1), so the first poll normally records a move
    // too.
    if (mouse != lastMouse_) {
        Pointer(Kind::Move, kMousePointerId, mouse);
        lastMouse_ = mouse;
    }
    const InputButton buttons[] = {InputButton::Left, InputButton::Right, InputButton::Middle};
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButtonDown(b)) Pointer(Kind::Down, kMousePointerId, mouse, buttons[b]);
        if (Input::GetMouseButtonUp(b)) Pointer(Kind::Up, kMousePointerId, mouse, buttons[b]);
    }
    if (Vec2 wheel = Input::mouseScrollDelta(); wheel != Vec2{}) Scroll(kMousePointerId, mouse, wheel);
    for (const auto& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: Pointer(Kind::Down, t.fingerId, t.position); break;
            case TouchPhase::Moved: Pointer(Kind::Move, t.fingerId, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: Pointer(Kind::Up, t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
        }
    }
    if (Input::GetKeyDown(SDL_SCANCODE_UP)) Move(MoveDirection::Up);
    if (Input::GetKeyDown(SDL_SCANCODE_DOWN)) Move(MoveDirection::Down);
    if (Input::GetKeyDown(SDL_SCANCODE_LEFT)) Move(MoveDirection::Left);
    if (Input::GetKeyDown(SDL_SCANCODE_RIGHT)) Move(MoveDirection::Right);
    if (Input::GetKeyDown(SDL_SCANCODE_RETURN) || Input::GetKeyDown(SDL_SCANCODE_KP_ENTER) ||
        Input::GetKeyDown(SDL_SCANCODE_SPACE))
        Submit();
    if (Input::GetKeyDown(SDL_SCANCODE_ESCAPE)) Cancel();
}

void UIInput::OnEvent(const SDL_Event& e, int screenWidth, int screenHeight) {
    using Kind = PointerInput::Kind;
    if (fromInputLibrary_) {
        // Pointers and navigation keys come from the input library; text and editing keys, and
        // pad navigation, still from SDL.
        if (e.type == SDL_TEXTINPUT) {
            Text(e.text.text);
            return;
        }
        if (e.type == SDL_KEYDOWN) {
            Key(e.key.keysym.sym);
            return;
        }
        // Pad events go on to the switch below; everything else was already taken by polling.
        if (e.type != SDL_CONTROLLERBUTTONDOWN && e.type != SDL_CONTROLLERAXISMOTION) return;
    }
    auto button = [](uint8_t b) {
        return b == SDL_BUTTON_RIGHT ? InputButton::Right : (b == SDL_BUTTON_MIDDLE ? InputButton::Middle : InputButton::Left);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends mouse events made from touches; taking them would record one tap
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as fingers
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, kMousePointerId,
                    MousePoint(e.button.x, e.button.y, e.button.windowID, screenWidth, screenHeight), button(e.button.button));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Pointer(Kind::Move, kMousePointerId, MousePoint(e.motion.x, e.motion.y, e.motion.windowID, screenWidth, screenHeight));
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            int x = 0, y = 0;
            // The position is asked for separately, as the event's x and y are the wheel's turn.
            SDL_GetMouseState(&x, &y);
            Scroll(kMousePointerId, MousePoint(x, y, e.wheel.windowID, screenWidth, screenHeight),
                   {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives touches as fractions of the window with y from the top: (0.25, 0.25) on
            // 800x600 becomes (200, 450).
            Vec2 p{e.tfinger.x * screenWidth, (1 - e.tfinger.y) * screenHeight};
            Kind k = e.type == SDL_FINGERDOWN ? Kind::Down : (e.type == SDL_FINGERUP ? Kind::Up : Kind::Move);
            Pointer(k, FingerId(e.tfinger.fingerId, k == Kind::Up), p);
            return;
        }
        case SDL_TEXTINPUT:
            Text(e.text.text);
            return;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            // The key is recorded for text editing even when it also navigates. Held arrows keep
            // moving through key repeat, but submit and cancel ignore repeats so that holding the
            // key acts once.
            Key(k);
            if (k == SDLK_UP) Move(MoveDirection::Up);
            else if (k == SDLK_DOWN) Move(MoveDirection::Down);
            else if (k == SDLK_LEFT) Move(MoveDirection::Left);
            else if (k == SDLK_RIGHT) Move(MoveDirection::Right);
            else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) && !e.key.repeat) Submit();
            else if (k == SDLK_ESCAPE && !e.key.repeat) Cancel();
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP: Move(MoveDirection::Up); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Move(MoveDirection::Down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Move(MoveDirection::Left); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Move(MoveDirection::Right); break;
                case SDL_CONTROLLER_BUTTON_A: Submit(); break;
                case SDL_CONTROLLER_BUTTON_B: Cancel(); break;
                default: break;
            }
            return;
        case SDL_CONTROLLERAXISMOTION: {
            int axis = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : -1);
            if (axis < 0) return;
            // A stick counts as pushed beyond 16000 either way, and moves once per push. Values
            // 5000, 20000, 30000, 3000, 20000 give two moves, at each 20000: the state goes back
            // to 0 at 3000, which arms the next push.
            int dir = e.caxis.value > 16000 ? 1 : (e.caxis.value < -16000 ? -1 : 0);
            if (dir != 0 && dir != axisState_[axis]) {
                if (axis == 0) Move(dir > 0 ? MoveDirection::Right : MoveDirection::Left);
                else Move(dir > 0 ? MoveDirection::Down : MoveDirection::Up);  // SDL's y grows downwards
            }
            axisState_[axis] = dir;
            return;
        }
        default:
            return;
    }
}

}  // namespace engine::ui

/*
 * Translates one SDL event at a time into zero or more input edges and hands them to the caller's
 * emit function before returning. Two tables carry state between events: opened pads by SDL
 * instance id, and touching fingers by SDL's touch and finger ids, both mapped to small numbers
 * that are reused once free. An add or touch-down event creates the entry that later events look
 * up, and events with no entry are dropped. Pads are opened here but closed here only when they
 * are turned away; an accepted device goes to the receiver with its PadAdded edge.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputTypes.h"

namespace engine::input {
namespace {

using Kind = InputEdge::Kind;

// Window coordinates (top-left, y down) to screen pixels (bottom-left, y up). The window can be
// smaller than what the game draws to (high-density displays), so positions scale by the ratio.
void ToScreen(Uint32 windowId, float x, float y, float& outX, float& outY) {
    // With a window of 800x600 and a screen of 1600x1200 both scales are 2, so the window point
    // (200, 150) becomes (400, 1200 - 300 = 900). Without a window, or with one of zero size, the
    // scale stays 1.
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float scaleX = 1, scaleY = 1;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            scaleX = sw / static_cast<float>(ww);
            scaleY = sh / static_cast<float>(wh);
        }
    }
    outX = x * scaleX;
    outY = sh - y * scaleY;
}

int MouseButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return kMouseLeft;
        case SDL_BUTTON_RIGHT: return kMouseRight;
        case SDL_BUTTON_MIDDLE: return kMouseMiddle;
        case SDL_BUTTON_X1: return kMouseX1;
        case SDL_BUTTON_X2: return kMouseX2;
        default: return -1;
    }
}

// Sticks read +1 up; triggers 0..1.
float AxisValue(int axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp. SDL's stick
    // y grows downward, so a stick pushed fully up arrives as -32768 and leaves as +1.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) v = std::max(0.0f, v);
    return v;
}

}  // namespace

// A finger still on the screen at this point has lost its id, so its later motion and lift are
// dropped until it touches down again.
void SdlInput::Reset() {
    pads_.clear();
    fingers_.clear();
}

void SdlInput::Translate(const SDL_Event& e, const Emit& emit) {
    InputEdge d;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats key-down events while a key is held; dropping the repeats leaves one
            // down edge per press.
            if (e.key.repeat) return;
            d.kind = Kind::Key;
            d.index = static_cast<int>(e.key.keysym.scancode);
            d.down = e.type == SDL_KEYDOWN;
            emit(d, nullptr);
            return;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            d.kind = Kind::MouseButton;
            d.index = MouseButtonOf(e.button.button);
            if (d.index < 0) return;
            d.down = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL also makes mouse events out of touches. They are passed on with this mark, so
            // the receiver can tell a finger from a real mouse.
            d.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            ToScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), d.x, d.y);
            emit(d, nullptr);
            return;
        case SDL_MOUSEMOTION:
            d.kind = Kind::MouseMove;
            d.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
            ToScreen(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), d.x, d.y);
            emit(d, nullptr);
            return;
        case SDL_MOUSEWHEEL: {
            d.kind = Kind::MouseWheel;
            // With flipped ("natural") scrolling SDL reports the opposite sign, so multiplying by
            // -1 gives the same direction for both settings. The precise values can be fractions
            // of a step.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            d.x = e.wheel.preciseX * flip;
            d.y = e.wheel.preciseY * flip;
            emit(d, nullptr);
            return;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // our own mouse finger covers this
            // Only a touch-down may create an id. Motion or lift of a finger that was not given
            // one returns -1 and is ignored.
            int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            d.kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown : e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
            d.device = id;
            // SDL gives finger positions as 0..1 of the window with y down, so they scale by the
            // screen size directly: y = 0.25 on a height of 1000 becomes 750.
            d.x = std::clamp(e.tfinger.x, 0.0f, 1.0f) * static_cast<float>(Screen::width());
            d.y = (1.0f - std::clamp(e.tfinger.y, 0.0f, 1.0f)) * static_cast<float>(Screen::height());
            // The id was read above, so the entry can go before the edge is sent. From here on
            // fingerBusy_ alone can keep the id from being handed out again.
            if (e.type == SDL_FINGERUP) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            emit(d, nullptr);
            return;
        }

        // For an added device SDL's which is a device index, while for a removed one it is the
        // instance id, the key of pads_.
        case SDL_JOYDEVICEADDED: PadAdded(e.jdevice.which, emit); return;
        case SDL_JOYDEVICEREMOVED: {
            auto it = pads_.find(e.jdevice.which);
            if (it == pads_.end()) return;
            d.kind = Kind::PadRemoved;
            d.device = it->second.id;
            // Frees the joystick id for the next pad. The device itself is not closed here.
            pads_.erase(it);
            emit(d, nullptr);
            return;
        }

        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            // SDL sends plain joystick events for game controllers as well. Taking those pads from
            // the controller events, and the others from the joystick events below, keeps a press
            // from being reported twice.
            if (it == pads_.end() || !it->second.gameController) return;
            d.kind = Kind::PadButton;
            d.device = it->second.id;
            d.index = e.cbutton.button;
            d.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            emit(d, nullptr);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end() || !it->second.gameController) return;
            d.kind = Kind::PadAxis;
            d.device = it->second.id;
            d.index = e.caxis.axis;
            d.x = AxisValue(d.index, e.caxis.value);
            emit(d, nullptr);
            return;
        }

        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            auto it = pads_.find(e.jbutton.which);
            // Raw buttons from DPAD_UP upward are dropped, since on these pads the d-pad buttons
            // come from the hat.
            if (it == pads_.end() || it->second.gameController || e.jbutton.button >= SDL_CONTROLLER_BUTTON_DPAD_UP) return;
            d.kind = Kind::PadButton;
            d.device = it->second.id;
            d.index = e.jbutton.button;
            d.down = e.type == SDL_JOYBUTTONDOWN;
            emit(d, nullptr);
            return;
        }
        case SDL_JOYAXISMOTION: {
            auto it = pads_.find(e.jaxis.which);
            // Axes past the right stick are dropped, so a raw joystick reports no triggers.
            if (it == pads_.end() || it->second.gameController || e.jaxis.axis > SDL_CONTROLLER_AXIS_RIGHTY) return;
            d.kind = Kind::PadAxis;
            d.device = it->second.id;
            d.index = e.jaxis.axis;
            d.x = AxisValue(d.index, e.jaxis.value);
            emit(d, nullptr);
            return;
        }
        case SDL_JOYHATMOTION: {
            auto it = pads_.find(e.jhat.which);
            if (it == pads_.end() || it->second.gameController || e.jhat.hat != 0) return;
            static constexpr std::pair<Uint8, int> kHat[] = {{SDL_HAT_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
                                                             {SDL_HAT_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                                                             {SDL_HAT_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                                             {SDL_HAT_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
            // A hat event carries the whole position, so it is compared with the last one and a
            // button edge goes out for each direction that changed. Moving from up to up-right
            // sends just a right press; letting go from there sends an up release and a right
            // release.
            Uint8 before = it->second.hat, now = e.jhat.value;
            it->second.hat = now;
            for (auto [bit, button] : kHat) {
                if ((before & bit) == (now & bit)) continue;
                d.kind = Kind::PadButton;
                d.device = it->second.id;
                d.index = button;
                d.down = (now & bit) != 0;
                emit(d, nullptr);
            }
            return;
        }
        default: return;
    }
}

void SdlInput::PadAdded(int deviceIndex, const Emit& emit) {
    SdlInput::PadDevice dev;
    bool gameController = SDL_IsGameController(deviceIndex);
    if (gameController) {
        dev.pad = SDL_GameControllerOpen(deviceIndex);
        dev.joystick = dev.pad ? SDL_GameControllerGetJoystick(dev.pad) : nullptr;
    } else {
        dev.joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (!dev.joystick) {
        if (dev.pad) SDL_GameControllerClose(dev.pad);
        return;
    }
    SDL_JoystickID instance = SDL_JoystickInstanceID(dev.joystick);
    if (pads_.count(instance)) {  // opened twice: SDL counts references, so give ours back
        if (dev.pad) SDL_GameControllerClose(dev.pad);
        else SDL_JoystickClose(dev.joystick);
        return;
    }
    // Takes the lowest free id: with 0 and 2 in use the new pad gets 1. A pad that would reach
    // kMaxPads is closed again and gets no edge.
    int id = 0;
    while (std::any_of(pads_.begin(), pads_.end(), [id](auto& p) { return p.second.id == id; })) ++id;
    if (id >= InputRecording::kMaxPads) {
        if (dev.pad) SDL_GameControllerClose(dev.pad);
        else SDL_JoystickClose(dev.joystick);
        return;
    }
    dev.rumble = SDL_JoystickHasRumble(dev.joystick) == SDL_TRUE;
    pads_[instance] = Pad{id, gameController, 0};

    InputEdge d;
    d.kind = Kind::PadAdded;
    d.device = id;
    d.gameController = gameController;
    const char* name = dev.pad ? SDL_GameControllerName(dev.pad) : SDL_JoystickName(dev.joystick);
    d.name = name ? name : "Joystick";
    // dev is a local, so the receiver must copy the handles during this call and not keep the
    // pointer.
    emit(d, &dev);
}

int SdlInput::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!create) return -1;
    for (int id = 0; id < InputRecording::kMaxFingers; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.second == id; });
        // An id can be free in fingers_ yet still belong to a touch shown as ended this frame. If
        // finger 0 lifts and another lands before the next frame, the new one gets 1, so the two
        // are not mixed up.
        if (!used && !fingerBusy_(id)) {
            fingers_[key] = id;
            return id;
        }
    }
    // With no id free the finger stays out of the table, so its whole touch is ignored, even if an
    // id frees up before it lifts.
    return -1;
}

}  // namespace engine::input

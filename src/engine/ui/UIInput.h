#pragma once
// The UI's input for one frame: pointer presses, releases, moves and wheel turns (mouse and
// touch), navigation moves, submit and cancel, typed text and editing keys. While the input
// library runs, pointers, keys and their edges come from it (so recorded input replays into the
// UI too) and SDL events add only typed text, editing keys and pad navigation; without it SDL
// events give everything. Tests and other sources inject the same records.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class UIInput {
public:
    struct PointerInput {
        enum class Kind { Down, Up, Move, Scroll };
        Kind kind;
        int id;
        Vec2 position;  // screen pixels from the bottom-left
        InputButton button = InputButton::Left;
        Vec2 scroll;
    };
    struct KeyInput {
        std::string text;  // typed text, or empty for a key
        int key = 0;       // SDL keycode
    };

    // Reads one SDL event; the screen size maps window and touch coordinates to screen pixels.
    void OnEvent(const SDL_Event& e, int screenWidth, int screenHeight);
    // Takes this frame's mouse, touches and navigation keys from the input library; from the
    // first call on, SDL events no longer give them.
    void PollInputLibrary();

    // Injection.
    void Pointer(PointerInput::Kind kind, int id, Vec2 position, InputButton button = InputButton::Left);
    void Scroll(int id, Vec2 position, Vec2 delta);
    void Move(MoveDirection d) { moves.push_back(d); }
    void Submit() { ++submits; }
    void Cancel() { ++cancels; }
    void Text(std::string utf8) { keys.push_back({std::move(utf8), 0}); }
    void Key(int sdlKeycode) { keys.push_back({{}, sdlKeycode}); }

    void Clear();

    std::vector<PointerInput> pointers;
    std::vector<MoveDirection> moves;
    int submits = 0;
    int cancels = 0;
    std::vector<KeyInput> keys;

private:
    int FingerId(SDL_FingerID finger, bool release);
    Vec2 MousePoint(int x, int y, uint32_t windowId, int screenWidth, int screenHeight) const;

    std::map<SDL_FingerID, int> fingers_;
    bool fromInputLibrary_ = false;
    Vec2 lastMouse_{-1, -1};
    int axisState_[2] = {0, 0};  // last stick direction per axis, for edges
};

}  // namespace engine::ui

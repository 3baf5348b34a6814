#pragma once
// Answers whether a developer cheat is on. Nothing in the game types the codes, so every cheat
// stays off and every question is answered no; the codes and the message are kept for builds that
// wire a way in.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/cheats/Cheat.h"
#include "foundation/common_patterns/SingletonComponent.h"

class CheatManager : public QTools::Modules::CommonPatterns::SingletonComponent<CheatManager> {
public:
    CheatManager();

    // False for an id it does not hold; else the cheat's flag, cleared after reading when consume
    // is true (a one-shot trigger) and kept otherwise (a lasting mode).
    bool IsActivated(std::string_view cheatId, bool consume);
    // The cheat of an id, or null.
    Cheat* FindCheat(std::string_view cheatId);

    // Shows the message object for _messageDuration seconds of game time (stopping one already
    // shown) and writes the cheat's new state into the message text.
    void ShowMessage(bool activated);

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    std::map<std::string, Cheat, std::less<>> _cheats;
    engine::Ref<engine::GameObject> _cheatActivatedMessage;
    engine::Ref<BitmapText> _messageText;
    float _messageDuration = 3;
    engine::RoutineHandle message_{};

    engine::Routine HideMessageLater();
};

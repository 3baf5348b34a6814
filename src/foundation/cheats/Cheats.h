#pragma once
// The ids of the developer cheats, as gameplay code asks for them.

class Cheats {
public:
    static constexpr const char* GodMode = "godmode";
    static constexpr const char* MapEditor = "mapeditor";
    static constexpr const char* FinishLevel = "finish_level";
    static constexpr const char* Heal = "heal";
    static constexpr const char* UnlockedLevels = "unlocked_levels";
};

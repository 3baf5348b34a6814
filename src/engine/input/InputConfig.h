#pragma once
// The designer data of the input library: named actions, the input players and the controller maps,
// read from content/input/*.json (each file may hold "actions", "players" and "maps"; the actions
// and players of every file are read before the maps). The format is described in docs/input.md.
//
// A map belongs to a category ("Menu", "Gameplay", ...), a controller kind and a layout; a player
// gets every map whose kind and layout match its own layouts (two players share the keyboard by
// using two keyboard layouts). Problems are reported with the file and the JSON path and the faulty
// entry is left out; the rest still loads.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"

namespace engine::input {

struct ActionDefinition {
    std::string name;
    ActionType type = ActionType::Button;
};

struct Binding {
    enum class Range { Full, Positive, Negative };
    int action = 0;            // id in InputConfig::actions
    int element = 0;           // button or axis index of the controller's layout
    bool axisElement = false;  // the element is an axis (else a button)
    float sign = 1;            // a button's contribution to an axis action, or an axis inverted
    Range range = Range::Full;  // the part of an axis element that counts
};

struct MapDefinition {
    std::string category;
    ControllerType controller = ControllerType::Keyboard;
    std::string layout = "Default";
    std::vector<Binding> bindings;
};

struct PlayerDefinition {
    int id = 0;
    std::string name;
    bool playing = false;
    bool keyboard = true, mouse = false, touch = false;  // assigned at start
    std::map<ControllerType, std::string> layouts;      // kind -> layout; "Default" when absent
    std::string startCategory;                          // maps enabled at start ("" = none)

    const std::string& Layout(ControllerType type) const;
};

class InputConfig {
public:
    static constexpr int kMaxPlayers = 8;

    std::vector<ActionDefinition> actions;
    std::vector<MapDefinition> maps;
    std::vector<PlayerDefinition> players;  // by ascending id
    // Element names of the touch controls, interned as maps and controls name them.
    std::vector<std::string> customButtons, customAxes;

    // Queries.
    int ActionId(std::string_view name) const;  // -1 when unknown
    int CustomElement(std::string_view name, bool axis);  // interns the name

    // Reading. Each problem goes to *problems as "<file>: <where>: <what>".
    static InputConfig LoadFolder(const std::string& folder, std::vector<std::string>* problems);
    void AddText(std::string_view text, std::string_view fileName, std::vector<std::string>* problems);
    void AddJson(const nlohmann::json& root, std::string_view fileName, std::vector<std::string>* problems);
    // Players 0 and 1 when the data defines none: keyboard, mouse and touch on player 0 (playing),
    // the "Player2" keyboard layout on player 1.
    void AddDefaultPlayers();

    // Element names of each controller kind; -1 when unknown.
    static int ButtonIndex(ControllerType type, std::string_view name);
    static int AxisIndex(ControllerType type, std::string_view name);

private:
    void AddDefinitions(const nlohmann::json& root, std::string_view fileName, std::vector<std::string>* problems);
    void AddMaps(const nlohmann::json& root, std::string_view fileName, std::vector<std::string>* problems);
};

}  // namespace engine::input

/*
 * Reads actions, players and control maps from JSON and resolves the names in them, so that a
 * binding holds the index of its action and of its element instead of text. Definitions have to be
 * added before maps, because a map can refer only to actions already in the list. A faulty entry
 * is reported with its JSON path and left out while its neighbours are still read. LoadFolder adds
 * default players at the end if none were defined; AddText and AddJson do not.
 */
#include "engine/input/InputConfig.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonLimits.h"

namespace engine::input {
namespace {

using Json = nlohmann::json;

// A name's position is the element index stored in a binding, so the order has to follow the mouse
// button numbers: 0 left, 1 right, 2 middle.
constexpr std::string_view kMouseButtonNames[kMouseButtonCount] = {"Left", "Right", "Middle", "X1", "X2"};

// Compares with ControllerTypeName, so the spelling lives in one place and case matters. On
// failure out is left untouched.
bool ParseControllerType(std::string_view s, ControllerType& out) {
    for (ControllerType t : {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick, ControllerType::Custom}) {
        if (s == ControllerTypeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

// Collects problems of one file, each placed by its JSON path.
struct Reporter {
    std::string_view file;
    std::vector<std::string>* problems;
    void operator()(const std::string& where, const std::string& what) const {
        // A null list only silences the messages; callers skip the faulty entry all the same.
        if (problems) problems->push_back(std::string(file) + ": " + where + ": " + what);
    }
};

const Json* Member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// False means the entry must be dropped: a required key is missing or the value has the wrong
// type. A missing optional key returns true and leaves out alone, so the caller puts the default
// there first, as AddDefinitions does with "Button" for an action's type.
bool ReadString(const Json& obj, const char* key, const std::string& path, const Reporter& report, std::string& out,
                bool required) {
    const Json* v = Member(obj, key);
    if (!v) {
        if (required) report(path, std::string("missing \"") + key + "\"");
        return !required;
    }
    if (!v->is_string()) {
        report(path + "/" + key, "expected a text, found " + JsonLimits::Describe(*v));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// A missing key succeeds and keeps the default already in out. Only JSON booleans pass; a number
// such as 1 is refused.
bool ReadBool(const Json& obj, const char* key, const std::string& path, const Reporter& report, bool& out) {
    const Json* v = Member(obj, key);
    if (!v) return true;
    if (!v->is_boolean()) {
        report(path + "/" + key, "expected true or false, found " + JsonLimits::Describe(*v));
        return false;
    }
    out = v->get<bool>();
    return true;
}

}  // namespace

const std::string& PlayerDefinition::Layout(ControllerType type) const {
    // Static so that a reference can be returned for a kind without an entry.
    static const std::string kDefault = "Default";
    auto it = layouts.find(type);
    return it == layouts.end() ? kDefault : it->second;
}

// Queries

int InputConfig::ActionId(std::string_view name) const {
    // Bindings store this index, so once maps have been read, actions may be appended but not
    // reordered or removed.
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].name == name) return static_cast<int>(i);
    return -1;
}

// An unknown name is registered instead of refused, since custom elements have no fixed set; a
// known name gives back its old index. Buttons and axes are numbered apart: in an empty config the
// button "Jump" and the axis "Jump" both get 0, which is why a binding also stores axisElement.
int InputConfig::CustomElement(std::string_view name, bool axis) {
    auto& names = axis ? customAxes : customButtons;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

// Keys and pad buttons use SDL's own numbers, the mouse its position in kMouseButtonNames. 0 is a
// valid index for the mouse and the pad, so failure is -1 for every kind, and
// SDL_SCANCODE_UNKNOWN, which is 0, has to be translated. Custom names go through CustomElement
// instead.
int InputConfig::ButtonIndex(ControllerType type, std::string_view name) {
    std::string n(name);
    switch (type) {
        case ControllerType::Keyboard: {
            SDL_Scancode s = SDL_GetScancodeFromName(n.c_str());
            return s == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(s);
        }
        case ControllerType::Mouse:
            for (int i = 0; i < kMouseButtonCount; ++i)
                if (kMouseButtonNames[i] == name) return i;
            return -1;
        case ControllerType::Joystick: {
            SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
            return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
        }
        case ControllerType::Custom: return -1;
    }
    return -1;
}

int InputConfig::AxisIndex(ControllerType type, std::string_view name) {
    if (type != ControllerType::Joystick) return -1;
    std::string n(name);
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(n.c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

// Reading

InputConfig InputConfig::LoadFolder(const std::string& folder, std::vector<std::string>* problems) {
    InputConfig config;
    std::vector<std::pair<std::string, Json>> files;
    for (const std::string& path : Files::ListFiles(folder, ".json")) {
        Json root;
        JsonParseError error;
        if (!JsonLimits::ReadFile(path, root, error)) {
            if (problems)
                problems->push_back(path + ": " + (error.where.empty() ? "" : error.where + ": ") + error.message);
            continue;
        }
        files.emplace_back(path, std::move(root));
    }
    // Every file's actions before any file's maps, so that files may come in any order.
    for (auto& [path, root] : files) config.AddDefinitions(root, path, problems);
    for (auto& [path, root] : files) config.AddMaps(root, path, problems);
    // Runs last because it acts only when no file supplied a valid player.
    config.AddDefaultPlayers();
    return config;
}

// Adds to what the config already holds: maps in this text may use actions from texts added
// earlier, but not from later ones. A text that fails to parse changes nothing.
void InputConfig::AddText(std::string_view text, std::string_view fileName, std::vector<std::string>* problems) {
    Json root;
    JsonParseError error;
    if (!JsonLimits::Parse(text, root, error)) {
        if (problems) problems->push_back(std::string(fileName) + ": " + error.where + ": " + error.message);
        return;
    }
    AddJson(root, fileName, problems);
}

void InputConfig::AddJson(const Json& root, std::string_view fileName, std::vector<std::string>* problems) {
    AddDefinitions(root, fileName, problems);
    AddMaps(root, fileName, problems);
}

void InputConfig::AddDefinitions(const Json& root, std::string_view fileName, std::vector<std::string>* problems) {
    Reporter report{fileName, problems};
    if (!root.is_object()) {
        report("/", "expected an object, found " + JsonLimits::Describe(root));
        return;
    }
    // An unknown key is reported without stopping the read, so a misspelt "action" gives a message
    // and the file's other lists still count.
    for (auto& [key, value] : root.items())
        if (key != "actions" && key != "players" && key != "maps") report("/" + JsonLimits::PathStep(key), "unknown entry");

    if (const Json* list = Member(root, "actions")) {
        if (!list->is_array()) report("/actions", "expected a list, found " + JsonLimits::Describe(*list));
        else
            for (size_t i = 0; i < list->size(); ++i) {
                const Json& a = (*list)[i];
                std::string path = "/actions/" + std::to_string(i);
                if (!a.is_object()) {
                    report(path, "expected an object, found " + JsonLimits::Describe(a));
                    continue;
                }
                ActionDefinition def;
                std::string type = "Button";
                if (!ReadString(a, "name", path, report, def.name, true) || !ReadString(a, "type", path, report, type, false))
                    continue;
                if (type == "Axis") def.type = ActionType::Axis;
                else if (type != "Button") {
                    report(path + "/type", "expected \"Button\" or \"Axis\", found \"" + type + "\"");
                    continue;
                }
                // ActionId returns the first match, so a second action of the same name could
                // never be reached by name. The first definition stands, also across files,
                // because the list holds everything added so far.
                if (def.name.empty() || ActionId(def.name) >= 0) {
                    report(path + "/name", def.name.empty() ? "an action needs a name" : "action \"" + def.name + "\" is defined twice");
                    continue;
                }
                actions.push_back(std::move(def));
            }
    }

    if (const Json* list = Member(root, "players")) {
        if (!list->is_array()) report("/players", "expected a list, found " + JsonLimits::Describe(*list));
        else
            for (size_t i = 0; i < list->size(); ++i) {
                const Json& p = (*list)[i];
                std::string path = "/players/" + std::to_string(i);
                if (!p.is_object()) {
                    report(path, "expected an object, found " + JsonLimits::Describe(p));
                    continue;
                }
                PlayerDefinition def;
                const Json* id = Member(p, "id");
                // The type is tested before the value is read, and the range is tested as long
                // long before the narrowing to int: 4294967296 is refused here, where a 32-bit int
                // could have turned it into 0.
                if (!id || !id->is_number_integer() || id->get<long long>() < 0 || id->get<long long>() >= kMaxPlayers) {
                    report(path + "/id", "expected a player number from 0 to " + std::to_string(kMaxPlayers - 1));
                    continue;
                }
                def.id = id->get<int>();
                def.name = "Player" + std::to_string(def.id);
                // The chain stops at the first faulty member, so it adds at most one message for
                // each player.
                bool ok = ReadString(p, "name", path, report, def.name, false) &&
                          ReadBool(p, "playing", path, report, def.playing) &&
                          ReadBool(p, "keyboard", path, report, def.keyboard) &&
                          ReadBool(p, "mouse", path, report, def.mouse) && ReadBool(p, "touch", path, report, def.touch) &&
                          ReadString(p, "startCategory", path, report, def.startCategory, false);
                if (const Json* layouts = Member(p, "layouts"); ok && layouts) {
                    if (!layouts->is_object()) {
                        report(path + "/layouts", "expected an object, found " + JsonLimits::Describe(*layouts));
                        ok = false;
                    } else {
                        // A bad entry in here is skipped without clearing ok, so the player keeps
                        // its other layouts; only a "layouts" value that is no object drops the
                        // player.
                        for (auto& [kind, layout] : layouts->items()) {
                            ControllerType t;
                            std::string where = path + "/layouts/" + JsonLimits::PathStep(kind);
                            if (!ParseControllerType(kind, t)) report(where, "unknown controller kind \"" + kind + "\"");
                            else if (!layout.is_string()) report(where, "expected a text, found " + JsonLimits::Describe(layout));
                            else def.layouts[t] = layout.get<std::string>();
                        }
                    }
                }
                if (!ok) continue;
                // The first definition of an id wins, and a later one is dropped whole, not merged
                // into it.
                auto same = std::find_if(players.begin(), players.end(), [&](auto& q) { return q.id == def.id; });
                if (same != players.end()) {
                    report(path + "/id", "player " + std::to_string(def.id) + " is defined twice");
                    continue;
                }
                players.push_back(std::move(def));
            }
        // Sorted again after each file's list, so the order does not depend on the files: ids 2
        // and 0 end up as 0, 2.
        std::sort(players.begin(), players.end(), [](auto& a, auto& b) { return a.id < b.id; });
    }
}

void InputConfig::AddMaps(const Json& root, std::string_view fileName, std::vector<std::string>* problems) {
    Reporter report{fileName, problems};
    if (!root.is_object()) return;  // reported with the definitions
    if (const Json* list = Member(root, "maps")) {
        if (!list->is_array()) report("/maps", "expected a list, found " + JsonLimits::Describe(*list));
        else
            for (size_t i = 0; i < list->size(); ++i) {
                const Json& m = (*list)[i];
                std::string path = "/maps/" + std::to_string(i);
                if (!m.is_object()) {
                    report(path, "expected an object, found " + JsonLimits::Describe(m));
                    continue;
                }
                MapDefinition def;
                std::string kind;
                if (!ReadString(m, "category", path, report, def.category, true) ||
                    !ReadString(m, "controller", path, report, kind, true) ||
                    !ReadString(m, "layout", path, report, def.layout, false))
                    continue;
                if (!ParseControllerType(kind, def.controller)) {
                    report(path + "/controller", "unknown controller kind \"" + kind + "\"");
                    continue;
                }
                const Json* bindings = Member(m, "bindings");
                if (!bindings || !bindings->is_array()) {
                    report(path + "/bindings", "expected a list of bindings");
                    continue;
                }
                // A faulty binding is skipped on its own; the map is still added with the
                // remaining ones, even if none are left.
                for (size_t j = 0; j < bindings->size(); ++j) {
                    const Json& b = (*bindings)[j];
                    std::string bpath = path + "/bindings/" + std::to_string(j);
                    if (!b.is_object()) {
                        report(bpath, "expected an object, found " + JsonLimits::Describe(b));
                        continue;
                    }
                    std::string action, element, range = "Full", elementType;
                    if (!ReadString(b, "action", bpath, report, action, true) ||
                        !ReadString(b, "element", bpath, report, element, true) ||
                        !ReadString(b, "range", bpath, report, range, false) ||
                        !ReadString(b, "elementType", bpath, report, elementType, false))
                        continue;
                    Binding binding;
                    // Resolved before the element, so that a binding with an unknown action is
                    // dropped before CustomElement can register a name for it.
                    binding.action = ActionId(action);
                    if (binding.action < 0) {
                        report(bpath + "/action", "unknown action \"" + action + "\"");
                        continue;
                    }
                    if (const Json* sign = Member(b, "sign")) {
                        // Zero has no direction to take. Any other finite number counts by its
                        // sign alone, so 0.25 becomes 1 and -3 becomes -1.
                        if (!sign->is_number() || !std::isfinite(sign->get<double>()) || sign->get<double>() == 0) {
                            report(bpath + "/sign", "expected 1 or -1, found " + JsonLimits::Describe(*sign));
                            continue;
                        }
                        binding.sign = sign->get<double>() < 0 ? -1.0f : 1.0f;
                    }
                    if (range == "Positive") binding.range = Binding::Range::Positive;
                    else if (range == "Negative") binding.range = Binding::Range::Negative;
                    else if (range != "Full") {
                        report(bpath + "/range", "expected \"Full\", \"Positive\" or \"Negative\", found \"" + range + "\"");
                        continue;
                    }
                    // A custom name cannot tell a button from an axis, so elementType decides, and
                    // leaving it out means a button. Other kinds ignore elementType and try the
                    // name as a button first, then as an axis: on a joystick "a" is found as
                    // button 0, while "leftx" fails as a button and is then found as axis 0. The
                    // tests are >= 0 because 0 is a valid element.
                    if (def.controller == ControllerType::Custom) {
                        if (!elementType.empty() && elementType != "Button" && elementType != "Axis") {
                            report(bpath + "/elementType", "expected \"Button\" or \"Axis\", found \"" + elementType + "\"");
                            continue;
                        }
                        binding.axisElement = elementType == "Axis";
                        binding.element = CustomElement(element, binding.axisElement);
                    } else if (int button = ButtonIndex(def.controller, element); button >= 0) {
                        binding.element = button;
                    } else if (int axis = AxisIndex(def.controller, element); axis >= 0) {
                        binding.element = axis;
                        binding.axisElement = true;
                    } else {
                        report(bpath + "/element", "no element \"" + element + "\" on a " +
                                                       std::string(ControllerTypeName(def.controller)) + " controller");
                        continue;
                    }
                    def.bindings.push_back(binding);
                }
                maps.push_back(std::move(def));
            }
    }
}

void InputConfig::AddDefaultPlayers() {
    // One valid player from any file is enough to leave out both defaults.
    if (!players.empty()) return;
    PlayerDefinition p0;
    p0.id = 0;
    p0.name = "Player0";
    p0.playing = true;
    p0.mouse = p0.touch = true;
    PlayerDefinition p1;
    p1.id = 1;
    p1.name = "Player1";
    // The second player gets a keyboard layout of its own, while Layout answers "Default" for the
    // first, which has no entry.
    p1.layouts[ControllerType::Keyboard] = "Player2";
    players = {p0, p1};
}

}  // namespace engine::input

/*
 * Holds the process-wide tables behind type and enum lookup. Registration stores each description
 * once in a deque and indexes it by pointer, under full name, short name and C++ type for types,
 * and under C++ type alone for enums. Lookups return null when nothing matches, while DisplayName
 * falls back to a readable C++ name.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// The maps hold pointers into the deques, which stay valid because appending to a deque does not
// move its elements.
struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::string, TypeInfo*> byFullName;
    std::unordered_map<std::string, std::vector<TypeInfo*>> byShortName;
    std::unordered_map<std::type_index, TypeInfo*> byCppType;
    std::deque<EnumInfo> enums;
    std::unordered_map<std::type_index, EnumInfo*> enumsByType;
};

// Built on first use, because registrars are static objects in various source files and their
// initialization order across files is not fixed.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    auto it = methods.find(name);
    return it == methods.end() ? nullptr : &it->second;
}

// When several names share a value, the first one listed is returned.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

// Leaves out untouched when the name is unknown.
bool EnumInfo::ValueOf(std::string_view name, int64_t& out) const {
    for (auto& [n, v] : values)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

TypeInfo& TypeRegistry::Register(TypeInfo info) {
    auto& r = R();
    if (auto it = r.byFullName.find(info.fullName); it != r.byFullName.end()) {
        // Registering twice is a programming error; keep the first.
        Log::Error("Type registered twice: " + info.fullName);
        return *it->second;
    }
    r.types.push_back(std::move(info));
    TypeInfo* t = &r.types.back();
    // The keys come from the stored copy, as info has been moved from.
    r.byFullName[t->fullName] = t;
    r.byShortName[t->shortName].push_back(t);
    r.byCppType[t->cppType] = t;
    return *t;
}

EnumInfo& TypeRegistry::RegisterEnum(std::type_index type, EnumInfo info) {
    auto& r = R();
    r.enums.push_back(std::move(info));
    r.enumsByType[type] = &r.enums.back();
    return r.enums.back();
}

// A full name takes precedence. "Character" finds "Game.Character" only while no other registered
// type has that short name; with two candidates the result is null.
const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = R();
    std::string key(name);
    if (auto it = r.byFullName.find(key); it != r.byFullName.end()) return it->second;
    if (auto it = r.byShortName.find(key); it != r.byShortName.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byCppType.find(type);
    return it == r.byCppType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    auto& r = R();
    auto it = r.enumsByType.find(type);
    return it == r.enumsByType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : R().types) out.push_back(&t);
    return out;
}

std::string TypeRegistry::DisplayName(std::type_index type) {
    if (auto* t = Find(type)) return t->fullName;
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into a string and then
    // released with free, which accepts null.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return out;
}

const TypeInfo& TypeRegistry::Unregistered() {
    static const TypeInfo none{"", "", TypeKind::Other, typeid(void), nullptr, {}};
    return none;
}

namespace detail {
// "Game.Character" is cut at index 4 and gives "Character"; a name without separators is returned
// whole.
std::string ShortName(std::string_view fullName) {
    // The part after the last '.', '+' (nested types) or ':' (a C++ name of an unregistered type).
    auto cut = fullName.find_last_of(".+:");
    return std::string(cut == std::string_view::npos ? fullName : fullName.substr(cut + 1));
}
}  // namespace detail

}  // namespace engine

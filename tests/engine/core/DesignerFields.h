#pragma once
// Sets a component's or a data asset's designer fields from JSON the way content loading does;
// "#name" refers to refs[name]. Any problem (an unknown field, a reference of the wrong type) fails
// the test.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/TypeRegistry.h"

namespace enginetest {

namespace detail {
template <class T>
void ReadFields(T& target, const std::string& json, const std::map<std::string, engine::Object*>& refs) {
    engine::JsonReadContext context;
    context.file = "test.json";
    context.report = [](engine::ContentProblem p) { ADD_FAILURE() << p.ToString(); };
    context.resolve = [&refs](std::string_view ref, std::string& error) -> engine::Object* {
        if (!ref.empty() && ref[0] == '#')
            if (auto it = refs.find(std::string(ref.substr(1))); it != refs.end()) return it->second;
        error = "no such test object";
        return nullptr;
    };
    const nlohmann::json fields = nlohmann::json::parse(json);  // the reader keeps a reference to it
    engine::JsonFieldReader reader(fields, "", engine::TypeRegistry::DisplayName(typeid(target)), context);
    target.Fields(reader);
    reader.Finish();
}
}  // namespace detail

inline void SetFields(engine::Component& c, const std::string& json,
                      const std::map<std::string, engine::Object*>& refs = {}) {
    detail::ReadFields(c, json, refs);
    c.OnAfterDeserialize();
}

inline void SetAssetFields(engine::DataAsset& asset, const std::string& json,
                           const std::map<std::string, engine::Object*>& refs = {}) {
    detail::ReadFields(asset, json, refs);
}

}  // namespace enginetest

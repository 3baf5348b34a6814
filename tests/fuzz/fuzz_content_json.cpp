// Content files on any bytes: the JSON reader, the scene and template builder and the field reader
// must never crash, and whatever the reader accepts must be the document nlohmann reads. Every
// refusal names the file and says why.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/DataAsset.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/PersistentEvent.h"

namespace {

enum class Mode { Off = 0, On = 1 };

struct Entry {
    int count = 0;
    std::vector<std::string> names;
    void Fields(engine::FieldVisitor& v) {
        v.Field("count", count);
        v.Field("names", names);
    }
};

class FuzzAsset : public engine::DataAsset {
public:
    float value = 0;
    engine::Ref<FuzzAsset> next;
    std::map<std::string, Entry> table;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("value", value);
        v.Field("next", next);
        v.Field("table", table);
    }
};

class FuzzComponent : public engine::Behaviour {
public:
    bool b = false;
    int32_t i = 0;
    int64_t l = 0;
    double d = 0;
    std::string s;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Vec2Int i2;
    engine::Color c;
    engine::Rect r;
    engine::LayerMask mask;
    Mode mode = Mode::Off;
    engine::Ref<engine::GameObject> object;
    engine::Ref<FuzzComponent> other;
    engine::Ref<FuzzAsset> asset;
    std::vector<Entry> entries;
    std::vector<std::vector<int>> grid;
    Entry record;
    engine::PersistentEvent onEvent;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("b", b);
        v.Field("i", i);
        v.Field("l", l);
        v.Field("d", d);
        v.Field("s", s);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("i2", i2);
        v.Field("c", c);
        v.Field("r", r);
        v.Field("mask", mask);
        v.Field("mode", mode);
        v.Field("object", object);
        v.Field("other", other);
        v.Field("asset", asset);
        v.Field("entries", entries);
        v.Field("grid", grid);
        v.Field("record", record);
        v.Field("onEvent", onEvent);
    }
    void Poke() {}
};

WOODHEW_ENUM(Mode, "Fuzz.Mode", {{"Off", 0}, {"On", 1}});
WOODHEW_TYPE(FuzzAsset, "Fuzz.Asset") {}
WOODHEW_TYPE(FuzzComponent, "Fuzz.Component") { type.Method("Poke", &FuzzComponent::Poke); }

// References resolve against a folder that does not exist: nothing outside the input is read.
const std::string kNoFolder = "/nonexistent/woodhew-fuzz-content";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    nlohmann::json ours;
    engine::JsonParseError error;
    if (engine::JsonLimits::Parse(text, ours, error)) {
        // Accepted: the same document nlohmann's own parser makes.
        if (ours != nlohmann::json::parse(text, nullptr, false)) std::abort();
    } else if (error.message.empty() || error.where.empty()) {
        std::abort();  // a refusal always says why and where
    }

    for (const char* path : {"Fuzz.scene.json", "Fuzz.template.json", "Fuzz.asset.json"}) {
        for (const auto& p : engine::ContentChecker::CheckText(text, path, kNoFolder))
            if (p.file.empty() || p.message.empty()) std::abort();
    }
    engine::ObjectLifetime::Get().FreeGraveyard();
    return 0;
}

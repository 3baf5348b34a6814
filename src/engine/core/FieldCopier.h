/*
 * Copies designer fields by running an object's own Fields list twice with different visitors.
 * FieldCapture appends each value to a FieldTape, then FieldApply walks the same list on the
 * target and reads the tape from the front. Nothing but position links a value to its field, so
 * both passes must visit the same fields in the same order. References go through the optional
 * remap function on the way back.
 */
#pragma once
// Copies designer fields between two objects of the same type: a capture pass records every value
// in visiting order, an apply pass writes them back, remapping references through a map (so that
// references inside a copied tree point at the copies).

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

// Holds no field names. A list of floats 1.5 and 2.5 becomes three entries: the size_t count 2,
// then 1.5, then 2.5.
class FieldTape {
public:
    using Value = std::variant<bool, int32_t, int64_t, float, double, std::string, Vec2, Vec3, Vec2Int, Vec3Int,
                               Color, Rect, LayerMask, Object*, size_t, std::vector<std::string>>;
    std::vector<Value> values;
};

class FieldCapture final : public FieldVisitor {
public:
    // Keeps a reference, so the tape must outlive the visitor; values are appended after whatever
    // it already holds.
    explicit FieldCapture(FieldTape& tape) : tape_(tape) {}
    void Value(std::string_view, bool& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, int32_t& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, int64_t& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, float& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, double& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, std::string& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, Vec2& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, Vec3& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, Vec2Int& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, Vec3Int& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, Color& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, Rect& v) override { tape_.values.emplace_back(v); }
    void Value(std::string_view, LayerMask& v) override { tape_.values.emplace_back(v); }
    void Enum(std::string_view, int64_t& v, const EnumInfo&) override { tape_.values.emplace_back(v); }
    // Stores the plain pointer, null for an empty reference; the tape does not keep the target
    // alive.
    void Reference(std::string_view, RefSlot& slot) override { tape_.values.emplace_back(slot.Get()); }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginList(std::string_view, size_t& count) override {
        tape_.values.emplace_back(count);
        return true;
    }
    void EndList() override {}
    bool BeginMap(std::string_view, std::vector<std::string>& keys) override {
        tape_.values.emplace_back(keys);
        return true;
    }
    void EndMap() override {}

private:
    FieldTape& tape_;
};

class FieldApply final : public FieldVisitor {
public:
    using Remap = std::function<Object*(Object*)>;
    FieldApply(const FieldTape& tape, Remap remap) : tape_(tape), remap_(std::move(remap)) {}

    void Value(std::string_view, bool& v) override { Take(v); }
    void Value(std::string_view, int32_t& v) override { Take(v); }
    void Value(std::string_view, int64_t& v) override { Take(v); }
    void Value(std::string_view, float& v) override { Take(v); }
    void Value(std::string_view, double& v) override { Take(v); }
    void Value(std::string_view, std::string& v) override { Take(v); }
    void Value(std::string_view, Vec2& v) override { Take(v); }
    void Value(std::string_view, Vec3& v) override { Take(v); }
    void Value(std::string_view, Vec2Int& v) override { Take(v); }
    void Value(std::string_view, Vec3Int& v) override { Take(v); }
    void Value(std::string_view, Color& v) override { Take(v); }
    void Value(std::string_view, Rect& v) override { Take(v); }
    void Value(std::string_view, LayerMask& v) override { Take(v); }
    void Enum(std::string_view, int64_t& v, const EnumInfo&) override { Take(v); }
    void Reference(std::string_view, RefSlot& slot) override {
        Object* o = nullptr;
        Take(o);
        // The remap also receives null, for an empty reference or a missing tape entry, and must
        // accept it. An empty remap function puts the original pointer back.
        slot.Set(remap_ ? remap_(o) : o);
    }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginList(std::string_view, size_t& count) override {
        // FieldVisitor::Field resizes the target to this count before visiting elements, so a list
        // of 5 receiving a count of 2 loses its last three.
        Take(count);
        return true;
    }
    void EndList() override {}
    bool BeginMap(std::string_view, std::vector<std::string>& keys) override {
        // Field rebuilds the map from these keys alone, so target entries with other keys
        // disappear.
        Take(keys);
        return true;
    }
    void EndMap() override {}

private:
    template <class T>
    void Take(T& out) {
        if (pos_ < tape_.values.size())
            if (auto* v = std::get_if<T>(&tape_.values[pos_])) out = *v;
        // Advances even when the type does not match or the tape has run out: the output keeps its
        // value, and later fields still line up.
        ++pos_;
    }
    const FieldTape& tape_;
    Remap remap_;
    size_t pos_ = 0;
};

}  // namespace engine

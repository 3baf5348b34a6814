/*
 * Each type lists its loadable fields in Fields(), where a visitor reads or fills them by name,
 * and keeps them public so that tests can check them directly. The hook counters stay out of
 * Fields(), so content cannot set them. Mover, Health and the two asset types refer to one another
 * through Ref fields, and Mover's callable methods leave a trace in calls.
 */
#pragma once
// Small component and asset types that the content fixtures name (tests/fixtures/content/).

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentEvent.h"

namespace contenttest {

// Huge jumps to 5, so a value is not the same as its position in the list. The values must match
// the table registered in TestTypes.cpp.
enum class Size { Small = 0, Big = 1, Huge = 5 };

// A plain value, not an engine object: it sits inside Mover as a single record and as a list
// element, and is visited through its own Fields().
struct Stats {
    int hp = 0;
    float speed = 0;
    void Fields(engine::FieldVisitor& v) {
        v.Field("hp", hp);
        v.Field("speed", speed);
    }
    // Lets tests compare whole records and lists of them; speed is compared exactly.
    bool operator==(const Stats&) const = default;
};

class Settings : public engine::DataAsset {
public:
    int _count = 0;
    float _gravity = 0;
    std::string _title;
    // May lead to an asset that points back here, so code that follows it must expect cycles.
    engine::Ref<Settings> _next;
    int afterLoads = 0;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("_count", _count);
        v.Field("_gravity", _gravity);
        v.Field("_title", _title);
        v.Field("_next", _next);
    }
    void OnAfterLoad() override { ++afterLoads; }
};

// Resets its running value after load, like the game's observable values.
class Counter : public engine::DataAsset {
public:
    int _initialValue = 0;
    // Not listed in Fields(), so only OnAfterLoad changes it; -1 means that the hook has not run
    // yet.
    int _value = -1;
    // Shared by all counters and never reset here; a test that checks it has to clear it first.
    static inline int afterLoads = 0;
    void Fields(engine::FieldVisitor& v) override { v.Field("_initialValue", _initialValue); }
    void OnAfterLoad() override {
        _value = _initialValue;
        ++afterLoads;
    }
};

// Has a field for each kind of value the loader is tested with. A new field must also be added to
// Fields(), or content cannot set it.
class Mover : public engine::Behaviour {
public:
    bool _flag = false;
    int32_t _count = 0;
    int64_t _big = 0;
    float _speed = 1;
    double _precise = 0;
    std::string _label;
    engine::Vec2 _direction;
    engine::Vec3 _offset;
    engine::Vec2Int _cell;
    engine::Vec3Int _cell3;
    engine::Color _tint;
    engine::Rect _area;
    engine::LayerMask _mask;
    Size _size = Size::Small;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<Mover> _buddy;
    engine::Ref<Settings> _settings;
    engine::Ref<Counter> _counter;
    engine::Ref<engine::GameObject> _prefab;
    std::vector<int> _list;
    std::vector<Stats> _stats;
    std::map<std::string, float> _weights;
    Stats _record;
    engine::PersistentEvent _onHit;

    int afterDeserialize = 0;
    int awakes = 0;
    // What designer-wired calls did, in order.
    std::vector<std::string> calls;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("_flag", _flag);
        v.Field("_count", _count);
        v.Field("_big", _big);
        v.Field("_speed", _speed);
        v.Field("_precise", _precise);
        v.Field("_label", _label);
        v.Field("_direction", _direction);
        v.Field("_offset", _offset);
        v.Field("_cell", _cell);
        v.Field("_cell3", _cell3);
        v.Field("_tint", _tint);
        v.Field("_area", _area);
        v.Field("_mask", _mask);
        v.Field("_size", _size);
        v.Field("_target", _target);
        v.Field("_buddy", _buddy);
        v.Field("_settings", _settings);
        v.Field("_counter", _counter);
        v.Field("_prefab", _prefab);
        v.Field("_list", _list);
        v.Field("_stats", _stats);
        v.Field("_weights", _weights);
        v.Field("_record", _record);
        v.Field("_onHit", _onHit);
    }
    void OnAfterDeserialize() override { ++afterDeserialize; }
    void Awake() override { ++awakes; }

    void Hit() { calls.push_back("Hit"); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    // std::to_string prints six decimals, so 2.5 is recorded as "SetSpeed 2.500000".
    void SetSpeed(float s) { calls.push_back("SetSpeed " + std::to_string(s)); }
    void SetLabel(std::string s) { calls.push_back("SetLabel " + s); }
    void SetFlag(bool b) { calls.push_back(std::string("SetFlag ") + (b ? "true" : "false")); }
    // A null target is allowed and recorded as "Follow none".
    void Follow(engine::GameObject* g) { calls.push_back("Follow " + (g ? g->name() : std::string("none"))); }
    // Throws without adding to calls, so a test can tell it apart from calls that succeeded.
    void Fail() { throw std::runtime_error("designer call failed"); }
};

class Health : public engine::Behaviour {
public:
    // The default of 3 differs from the values the scene tests expect (10, 50, 4 and 1).
    int _hp = 3;
    engine::Ref<Mover> _owner;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("_hp", _hp);
        v.Field("_owner", _owner);
    }
};

// Two types with the same short name: content must give their full names.
namespace a {
// Empty on purpose: only the type's identity matters.
class Twin : public engine::Behaviour {};
}
namespace b {
class Twin : public engine::Behaviour {};
}

}  // namespace contenttest

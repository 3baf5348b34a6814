/*
 * Finds objects by signed stream id, using the id's magnitude as a direct table index where it
 * can. Insert asks Find first, so the first object of an id keeps it.
 */
#include "engine/nrbf/IdTable.h"

namespace engine::nrbf {

bool IdTable::Insert(int32_t id, uint32_t object, uint32_t* first) {
    uint32_t existing = Find(id);
    if (existing != kNone) {
        *first = existing;
        return false;
    }
    // Widened before negating, since the magnitude of INT32_MIN does not fit in int32_t.
    uint64_t magnitude = id < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(id)) : static_cast<uint64_t>(id);
    std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
    ++count_;
    // On the first insert the limit is 4 * 1 + 64 = 68: id 68 resizes the table to 152 slots, id
    // 69 goes to far_.
    if (magnitude < table.size() || magnitude <= 4 * count_ + 64) {
        if (magnitude >= table.size()) table.resize(static_cast<size_t>(magnitude) * 2 + 16, kNone);
        table[magnitude] = object;
    } else {
        far_.emplace(id, object);
    }
    return true;
}

uint32_t IdTable::Find(int32_t id) const {
    uint64_t magnitude = id < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(id)) : static_cast<uint64_t>(id);
    const std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
    if (magnitude < table.size() && table[magnitude] != kNone) return table[magnitude];
    // An empty slot proves nothing, as the table may have grown past an id already in far_.
    if (far_.empty()) return kNone;
    auto it = far_.find(id);
    return it == far_.end() ? kNone : it->second;
}

}  // namespace engine::nrbf

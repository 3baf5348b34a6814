#pragma once
// Object ids of a stream to object indices. Writers number ids in sequence, so ids near the count
// of those seen so far go into flat tables (one for positive, one for negative ids); a far-off id,
// which only a damaged or hostile stream has, goes into a hash map and cannot make the tables grow.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

class IdTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Adds id -> object; when the id is taken, returns false and leaves the first object in *first.
    bool Insert(int32_t id, uint32_t object, uint32_t* first);
    // The object of an id, or kNone.
    uint32_t Find(int32_t id) const;

private:
    std::vector<uint32_t> positive_;  // by id
    std::vector<uint32_t> negative_;  // by -id
    std::unordered_map<int32_t, uint32_t> far_;
    size_t count_ = 0;
};

}  // namespace engine::nrbf

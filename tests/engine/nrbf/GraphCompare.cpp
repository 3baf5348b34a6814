/*
 * Compares two graphs by walking them in step from their roots, and returns an empty string if
 * they match or a description of the difference it met. Object indices may differ between the
 * graphs, so pairs are recorded in two maps, one for each direction, and later references must
 * agree with them. This checks sharing and cycles as well as content. Objects that cannot be
 * reached from a root are not compared.
 */
#include "GraphCompare.h"

#include <unordered_map>
#include <vector>

namespace nrbf_test {

using namespace engine::nrbf;

namespace {

// Library indices belong to their own graph, so libraries are compared by name. The marker for no
// library is not an index and has to be tested before the lookup.
std::string LibraryName(const Graph& g, uint32_t library) {
    return library == MemberType::kNoLibrary ? "<system>" : g.Libraries()[library].name;
}

bool SameType(const Graph& a, const MemberType& x, const Graph& b, const MemberType& y) {
    if (x.type != y.type) return false;
    // The primitive type is compared only for the kinds that use it, and the library below only
    // for classes.
    if ((x.type == BinaryType::Primitive || x.type == BinaryType::PrimitiveArray) && x.primitive != y.primitive) return false;
    if (x.className != y.className) return false;
    return x.type != BinaryType::Class || LibraryName(a, x.library) == LibraryName(b, y.library);
}

}  // namespace

std::string CompareGraphs(const Graph& a, const Graph& b) {
    if (!a.HasRoot() || !b.HasRoot()) return "a graph without root";
    std::unordered_map<uint32_t, uint32_t> map;  // object of a -> object of b
    std::unordered_map<uint32_t, uint32_t> back;
    // Used as a stack, so the difference reported is the first one met on this walk and not
    // necessarily the first in the stream.
    std::vector<std::pair<uint32_t, uint32_t>> work{{a.Root(), b.Root()}};
    map[a.Root()] = b.Root();
    back[b.Root()] = a.Root();
    while (!work.empty()) {
        auto [ia, ib] = work.back();
        work.pop_back();
        const Object& x = a.At(ia);
        const Object& y = b.At(ib);
        std::string where = "object " + std::to_string(x.id) + "/" + std::to_string(y.id);
        if (x.kind != y.kind) return where + ": kinds differ";
        if (x.inlineValue != y.inlineValue) return where + ": one is a value object";
        if (x.kind == ObjectKind::String) {
            if (x.text != y.text) return where + ": texts differ";
            // A string has no class, array shape or values, so the checks below do not apply.
            continue;
        }
        if (x.kind == ObjectKind::Class) {
            const ClassInfo& cx = a.ClassOf(x);
            const ClassInfo& cy = b.ClassOf(y);
            if (cx.name != cy.name) return where + ": class " + cx.name + " vs " + cy.name;
            if (LibraryName(a, cx.library) != LibraryName(b, cy.library)) return where + ": libraries differ";
            if (cx.memberNames != cy.memberNames) return where + ": member names differ";
            for (size_t i = 0; i < cx.memberTypes.size(); ++i)
                if (!SameType(a, cx.memberTypes[i], b, cy.memberTypes[i])) return where + ": member types differ";
        } else {
            const ArrayInfo& ax = a.ArrayOf(x);
            const ArrayInfo& ay = b.ArrayOf(y);
            if (ax.kind != ay.kind || ax.lengths != ay.lengths || ax.lowerBounds != ay.lowerBounds ||
                !SameType(a, ax.element, b, ay.element))
                return where + ": array shapes differ";
            if (x.raw != y.raw) return where + ": raw items differ";
        }
        // Must come before the loop, which uses the same index on both lists.
        if (x.values.size() != y.values.size()) return where + ": value counts differ";
        for (size_t i = 0; i < x.values.size(); ++i) {
            const Value& vx = x.values[i];
            const Value& vy = y.values[i];
            std::string slot = where + " value " + std::to_string(i);
            if (vx.GetKind() != vy.GetKind()) return slot + ": kinds differ";
            if (!vx.IsObject()) {
                if (!(vx == vy)) return slot + ": " + vx.Describe() + " vs " + vy.Describe();
                continue;
            }
            auto fa = map.find(vx.Index());
            auto fb = back.find(vy.Index());
            // A first meeting on both sides pairs the objects and queues them once, which also
            // ends the walk on cycles. If a refers twice to object 5 where b refers to 7 and then
            // 8, the first slot pairs 5 with 7 and the second fails. The second map catches the
            // reverse, where b shares an object that a does not.
            if (fa == map.end() && fb == back.end()) {
                map[vx.Index()] = vy.Index();
                back[vy.Index()] = vx.Index();
                work.push_back({vx.Index(), vy.Index()});
            } else if (fa == map.end() || fa->second != vy.Index()) {
                // Value objects may be copies: equal content without shared identity.
                if (!(a.At(vx.Index()).inlineValue)) return slot + ": sharing differs";
                // Queued for a comparison of content only; the maps keep the first pairing. If b's
                // object is not a value object, the check at the top of the loop reports it.
                work.push_back({vx.Index(), vy.Index()});
            }
        }
    }
    return "";
}

}  // namespace nrbf_test

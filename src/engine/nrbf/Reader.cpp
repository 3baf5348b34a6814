/*
 * Keeps the declarations of untyped classes and runs a new Decoder for each message.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/Decoder.h"

namespace engine::nrbf {

void Reader::DeclareUntyped(std::string className, std::vector<std::pair<std::string, PrimitiveType>> primitives) {
    auto& members = untyped_[std::move(className)];
    // Declaring a class again adds to its members; a repeated member takes the newer type.
    for (auto& [name, type] : primitives) members[std::move(name)] = type;
}

const std::unordered_map<std::string, PrimitiveType>* Reader::UntypedPrimitives(const std::string& className) const {
    auto it = untyped_.find(className);
    return it == untyped_.end() ? nullptr : &it->second;
}

Graph Reader::Read(std::span<const uint8_t> bytes, size_t offset, size_t* end) const {
    Decoder decoder(bytes, offset, *this);
    Graph graph = decoder.Run();
    // Asked only after Run; when Run throws, *end keeps its old value.
    if (end) *end = decoder.End();
    return graph;
}

}  // namespace engine::nrbf

/*
 * Serialises a graph by running an Encoder on the caller's buffer; if that throws, the buffer is
 * cut back to its starting length before the exception continues.
 */
#include "engine/nrbf/Writer.h"

#include "engine/nrbf/Encoder.h"

namespace engine::nrbf {

std::vector<uint8_t> Writer::Write(const Graph& graph) const {
    std::vector<uint8_t> out;
    Append(graph, out);
    return out;
}

void Writer::Append(const Graph& graph, std::vector<uint8_t>& out) const {
    size_t start = out.size();
    try {
        Encoder(graph, out).Run();
    } catch (...) {
        out.resize(start);  // no half message
        throw;
    }
}

}  // namespace engine::nrbf

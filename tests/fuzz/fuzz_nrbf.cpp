// Reads any bytes as back-to-back messages (as a save file holds them). Whatever reads must print,
// bind or fail cleanly, and whatever the writer accepts must read back and write the same bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Binder.h"
#include "engine/nrbf/JsonDump.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;

struct Node {
    std::optional<std::string> text;
    std::vector<Node> children;
};

const Reader& FuzzReader() {
    static const Reader reader = [] {
        ReaderLimits limits;
        limits.maxRecords = 1 << 16;
        limits.maxArrayLength = 1 << 16;
        limits.maxStringLength = 1 << 16;
        Reader r(limits);
        r.DeclareUntyped("Peer.Node", {{"I", PrimitiveType::Int32}, {"D", PrimitiveType::Double}});
        return r;
    }();
    return reader;
}

const Binder& FuzzBinder() {
    static const Binder binder = [] {
        Binder b;
        b.SetMaxObjects(1 << 12);  // Node is recursive: keep its destructor shallow
        for (const char* name : {"C", "Node", "MapEditor.SavesSystem.TileInfo"})
            b.Register<Node>(name, [](const BindContext& c) {
                Node n;
                for (const auto& member : c.Class().memberNames) {
                    const Value& v = c.Member(member);
                    if (!v.IsObject()) continue;
                    const Object& o = c.GetGraph().At(v.Index());
                    if (o.kind == ObjectKind::String) n.text = o.text;
                    if (o.kind == ObjectKind::Array) n.children = c.Get<std::vector<Node>>(member);
                    if (o.kind == ObjectKind::Class) n.children.push_back(c.Get<Node>(member));
                }
                return n;
            });
        return b;
    }();
    return binder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    size_t at = 0;
    while (at < size) {
        Graph graph;
        try {
            graph = FuzzReader().Read(bytes, at, &at);
        } catch (const Error&) {
            return 0;
        }
        (void)ToJson(graph);
        try {
            (void)FuzzBinder().Bind<Node>(graph);
        } catch (const Error&) {
        }
        std::vector<uint8_t> written;
        try {
            written = Writer().Write(graph);
        } catch (const Error&) {
            continue;  // a graph the writer refuses (say, a primitive where an array belongs)
        }
        try {
            if (Writer().Write(FuzzReader().Read(written)) != written) std::abort();
        } catch (const Error&) {
            std::abort();  // the writer produced a stream the reader rejects
        }
    }
    return 0;
}

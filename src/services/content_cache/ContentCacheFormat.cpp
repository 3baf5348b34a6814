/*
 * Cached assets are turned into an object-graph byte stream and back. Write declares the library
 * and the record classes, builds the values from the inside out and makes the list object the
 * root. Read checks the size, parses the bytes into a graph and lets a binder map its records to
 * assets. The two sides meet only in the class and member names, so a name changed on one side
 * must change on the other, and files stored under the old name no longer load.
 */
#include "services/content_cache/ContentCacheFormat.h"

#include <optional>
#include <stdexcept>

#include "engine/nrbf/Binder.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace wrenly::Content {
namespace {

namespace nrbf = engine::nrbf;
using Config::ContentType;

constexpr const char* kAsset = "wrenly.Content.ContentAsset";
constexpr const char* kType = "wrenly.Config.ContentType";
// The list's name contains the asset's name and its library, so a change to either also changes
// the root's type name.
const std::string kList = std::string("System.Collections.Generic.List`1[[") + kAsset + ", " +
                          ContentCacheFormat::kLibraryName + "]]";

// A list of a few promotion images: caps far above that keep a hostile file cheap.
nrbf::ReaderLimits Limits() {
    // The array cap also covers an asset's Bytes: 64 << 20 allows 67108864 elements, while the
    // whole file may take 268435456 bytes. The other two caps are 65536 each.
    nrbf::ReaderLimits limits;
    limits.maxRecords = std::size_t{1} << 16;
    limits.maxArrayLength = std::size_t{64} << 20;
    limits.maxStringLength = std::size_t{1} << 16;
    return limits;
}

// Gives the list record a C++ type of its own for the binder to produce.
struct AssetList {
    std::vector<ContentAsset> assets;
};

nrbf::Binder MakeBinder() {
    nrbf::Binder binder;
    // The enumeration arrives as a record with one int32 member, not as a bare number.
    binder.Register<ContentType>(kType, [](const nrbf::BindContext& c) {
        return static_cast<ContentType>(c.Get<std::int32_t>("value__"));
    });
    binder.Register<ContentAsset>(kAsset, [](const nrbf::BindContext& c) {
        // The values are positional and must follow the field order of ContentAsset. Null texts
        // become empty strings, but null Bytes stay absent, which keeps "no file" apart from an
        // empty file.
        return ContentAsset{c.Get<std::optional<std::string>>("Id").value_or(""),
                            c.Get<ContentType>("Type"),
                            c.Get<std::optional<std::string>>("FilePath").value_or(""),
                            c.Get<std::optional<std::vector<std::uint8_t>>>("Bytes"),
                            c.Get<std::int64_t>("FileTimestamp"),
                            c.Get<std::int64_t>("MetaTimestamp"),
                            c.Get<std::optional<std::string>>("TargetUrl").value_or(""),
                            c.Get<std::int32_t>("ShowLimit"),
                            c.Get<std::int64_t>("ValidTo")};
    });
    binder.Register<AssetList>(kList, [](const nrbf::BindContext& c) {
        auto items = c.Get<std::optional<std::vector<std::optional<ContentAsset>>>>("_items");
        std::int32_t size = c.Get<std::int32_t>("_size");
        std::size_t capacity = items ? items->size() : 0;
        // The array may have spare slots behind the counted items: a size of 3 in 4 slots is read
        // as three assets, while 5 in 4 fails. A null array counts as 0 slots, so only a size of 0
        // passes with it.
        if (size < 0 || static_cast<std::size_t>(size) > capacity)
            throw std::runtime_error("the list counts " + std::to_string(size) + " assets in " +
                                     std::to_string(capacity) + " slots");
        AssetList list;
        list.assets.reserve(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i) {
            // Only slots below the size must be filled; empty ones after it are never looked at.
            if (!(*items)[static_cast<std::size_t>(i)]) throw std::runtime_error("asset " + std::to_string(i) + " is empty");
            list.assets.push_back(*(*items)[static_cast<std::size_t>(i)]);
        }
        return list;
    });
    return binder;
}

nrbf::Value Text(nrbf::Graph& g, const std::string& text) { return nrbf::Value::Object(g.AddString(text)); }

}  // namespace

// An asset with an Id of 5 bytes, a FilePath of 10, a TargetUrl of 20 and 1000 bytes of data
// counts as 128 + 35 + 1000 = 1163.
std::size_t ContentCacheFormat::SizeBound(const ContentAsset& a) {
    // Record heads, ids and length prefixes of the asset, its type, three texts and its bytes, and
    // its five numbers come to well under 128 bytes.
    return 128 + a.Id.size() + a.FilePath.size() + a.TargetUrl.size() + (a.Bytes ? a.Bytes->size() : 0);
}

std::vector<std::uint8_t> ContentCacheFormat::Write(const std::vector<ContentAsset>& assets) {
    nrbf::Graph g;
    // The library comes first because the class records below refer to it by the returned id.
    uint32_t lib = g.AddLibrary(kLibraryName);
    auto int32 = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32);
    auto int64 = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int64);
    auto text = nrbf::MemberType::String();
    uint32_t list = g.AddClass({kList, nrbf::MemberType::kNoLibrary, {"_items", "_size", "_version"},
                                {nrbf::MemberType::Class(std::string(kAsset) + "[]", lib), int32, int32}});
    uint32_t asset = g.AddClass({kAsset, lib,
                                 {"Id", "Type", "FilePath", "Bytes", "FileTimestamp", "MetaTimestamp", "TargetUrl",
                                  "ShowLimit", "ValidTo"},
                                 {text, nrbf::MemberType::Class(kType, lib), text,
                                  nrbf::MemberType::PrimitiveArray(nrbf::PrimitiveType::Byte), int64, int64, text, int32,
                                  int64}});
    uint32_t type = g.AddClass({kType, lib, {"value__"}, {int32}});

    std::vector<nrbf::Value> items;
    items.reserve(assets.size());
    for (const ContentAsset& a : assets) {
        nrbf::Value typeValue =
            nrbf::Value::Object(g.AddClassObject(type, {nrbf::Value::Int32(static_cast<std::int32_t>(a.Type))}, true));
        // A default Value stands for null here, which Read turns back into absent Bytes.
        nrbf::Value bytes = a.Bytes ? nrbf::Value::Object(g.AddPrimitiveArray(nrbf::PrimitiveType::Byte, *a.Bytes))
                                    : nrbf::Value();
        // The order must match the member names and types declared for the asset class above; a
        // new field needs the same position in all three lists.
        std::vector<nrbf::Value> members = {Text(g, a.Id), typeValue, Text(g, a.FilePath), bytes,
                                            nrbf::Value::Int64(a.FileTimestamp), nrbf::Value::Int64(a.MetaTimestamp),
                                            Text(g, a.TargetUrl), nrbf::Value::Int32(a.ShowLimit),
                                            nrbf::Value::Int64(a.ValidTo)};
        // Assets are value records: written in place inside the array.
        items.push_back(nrbf::Value::Object(g.AddClassObject(asset, std::move(members), true)));
    }
    nrbf::ArrayInfo info;
    info.element = nrbf::MemberType::Class(kAsset, lib);
    info.lengths = {static_cast<int32_t>(items.size())};
    uint32_t array = g.AddArray(std::move(info), std::move(items));
    // The array is exactly as long as the count, with no spare slots. "_version" is given the
    // count as well, and the binder does not read it.
    g.SetRoot(g.AddClassObject(list, {nrbf::Value::Object(array),
                                      nrbf::Value::Int32(static_cast<std::int32_t>(assets.size())),
                                      nrbf::Value::Int32(static_cast<std::int32_t>(assets.size()))}));
    return nrbf::Writer().Write(g);
}

std::vector<ContentAsset> ContentCacheFormat::Read(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    // Built on the first call and shared by later ones; it is const and holds nothing about a
    // particular file.
    static const nrbf::Binder binder = MakeBinder();
    try {
        // Tested before parsing, so an oversized file costs no parsing work.
        if (bytes.size() > kMaxFileBytes) throw std::runtime_error("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        nrbf::Graph graph = nrbf::Reader(Limits()).Read(bytes);
        return binder.Bind<AssetList>(graph).assets;
    } catch (const std::exception& e) {
        // Failures from the size check, the parser and the binder all leave as one exception type,
        // with the file name in front.
        throw std::runtime_error(fileName + ": " + e.what());
    }
}

}  // namespace wrenly::Content

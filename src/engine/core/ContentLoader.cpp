/*
 * Turns content references into loaded objects and remembers the outcome per path, so that later
 * requests can be answered without rereading the file. Load normalises the path, splits off a
 * "#part" and picks a reader by suffix; the readers for data assets, templates, registered kinds
 * and text start from the path's Entry in entries_. Data assets and templates are entered there
 * before their fields are read, and reading fields can call Load again, which is how files naming
 * one another in a circle resolve. depth_ bounds that recursion. Scenes are read afresh by each
 * BuildScene call.
 */
#include "engine/core/ContentLoader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/ObjectTreeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/TextAsset.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Files loaded inside one another (an asset naming an asset naming ...) stop here.
constexpr int kMaxNesting = 32;
// 64 << 20 is 67,108,864 bytes. LoadText refuses only sizes above this, so a file of exactly that
// size still loads.
constexpr std::size_t kMaxTextAssetBytes = std::size_t{64} << 20;

struct Registered {
    std::string suffix;
    AssetLoader loader;
};

// The list is a function-local static, so it is constructed on first use and a RegisterLoader call
// from a static initialiser in another source file finds it ready.
std::vector<Registered>& Loaders() {
    static std::vector<Registered> loaders;
    return loaders;
}

bool EndsWith(std::string_view s, std::string_view suffix) { return s.size() >= suffix.size() && s.ends_with(suffix); }

// With ".json" and ".sheet.json" both registered, "A.sheet.json" goes to the second because its
// suffix is longer. The result points into the list, so it holds only until RegisterLoader next
// adds an entry.
const AssetLoader* FindLoader(std::string_view path) {
    const Registered* best = nullptr;
    for (auto& r : Loaders())
        if (EndsWith(path, r.suffix) && (!best || r.suffix.size() > best->suffix.size())) best = &r;
    return best ? &best->loader : nullptr;
}

// Counts one level of file nesting for as long as it lives, so early returns and exceptions give
// the level back too. The count is raised before TooDeep is asked: the 32nd nested file passes,
// the 33rd is refused. Copying is deleted because a copy would lower the count a second time.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool TooDeep() const { return depth_ > kMaxNesting; }

private:
    int& depth_;
};

}  // namespace

// What is known about one content path. Text assets and registered kinds go from New straight to
// Ready or Failed; data assets pass through Reading, and templates through Building and then
// Reading. Failed is final for the life of the loader: later requests get the stored error and the
// file is not tried again.
struct ContentLoader::Entry {
    enum class State { New, Building, Reading, Ready, Failed };
    State state = State::New;
    std::string error;                  // why it failed
    std::unique_ptr<Object> owned;      // data asset, text asset, or a registered loader's asset
    // std::less<> lets a sub-asset be looked up with a string_view cut from a reference, without
    // building a string.
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> parts;  // a data asset's sub-assets
    std::function<Object*(Object&, std::string_view)> part;                // a registered loader's parts
    // A Ref and not an owning pointer: the object can be destroyed elsewhere, and get() then gives
    // null, which both BuildTemplate and the destructor test for.
    Ref<GameObject> root;               // a template
    std::string uniqueId;

    // Takes why by value so that a caller may pass the same string as reason and output, as in
    // Fail(error, error). It returns a null Object* so that a reader can fail in one return
    // statement.
    Object* Fail(std::string why, std::string& out) {
        state = State::Failed;
        error = std::move(why);
        out = error;
        return nullptr;
    }
};

ContentLoader::ContentLoader(Options options) : options_(std::move(options)) {}

ContentLoader::~ContentLoader() {
    // Template objects are not owned by their entries, so they must be destroyed here by hand.
    // Data, text and registered assets are held by unique_ptr and go when entries_ is destroyed
    // afterwards.
    for (auto& [path, e] : entries_)
        if (GameObject* root = e->root.get()) ObjectLifetime::Get().DestroyNow(root);
}

// Registering a suffix a second time replaces its loader, so the list holds one entry per suffix.
// Assets already loaded stay as they are.
void ContentLoader::RegisterLoader(std::string suffix, AssetLoader loader) {
    for (auto& r : Loaders())
        if (r.suffix == suffix) {
            r.loader = std::move(loader);
            return;
        }
    Loaders().push_back({std::move(suffix), std::move(loader)});
}

std::string ContentLoader::FilePath(std::string_view contentPath) const {
    if (options_.directory.empty()) return std::string(contentPath);
    return options_.directory + "/" + std::string(contentPath);
}

void ContentLoader::Report(ContentProblem problem) const {
    if (options_.report) options_.report(std::move(problem));
    else Log::Error(problem.ToString());
}

// The result is the key into entries_, so different spellings of one path must come out equal or
// the file would be loaded twice. error is written only when the result is empty, which is what
// callers test. A ".." step is refused even where it would stay inside the folder, as in
// "A/../B.json".
std::string ContentLoader::Normalize(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "the path is empty";
        return {};
    }
    if (path.front() == '/') {
        error = "a content path is relative to the content folder";
        return {};
    }
    // "A/./B//C.json" yields the steps "A", ".", "B", "" and "C.json"; the dot and the empty step
    // are skipped and the rest are joined again with single slashes. "./" leaves nothing and is
    // refused below.
    std::string out;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            error = "a content path may not step out of its folder (\"..\")";
            return {};
        }
        if (!out.empty()) out += '/';
        out += step;
    }
    if (out.empty()) error = "the path names no file";
    return out;
}

std::string ContentLoader::NameOf(std::string_view path) {
    auto slash = path.rfind('/');
    std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(leaf.substr(0, leaf.find('.')));
}

// Creates a New entry on first request. Entries sit behind unique_ptr in a map, so the returned
// reference stays valid while nested loads add further paths; the readers hold on to it across
// such loads.
ContentLoader::Entry& ContentLoader::EntryFor(const std::string& path) {
    auto& slot = entries_[path];
    if (!slot) slot = std::make_unique<Entry>();
    return *slot;
}

// A missing file is only described in error, for the caller to pass on. A malformed one is
// reported here with its position, and error then gets just a short summary, so whoever named the
// file does not repeat the details.
bool ContentLoader::ReadDocument(const std::string& path, Json& doc, std::string& error) {
    std::string file = FilePath(path);
    if (!Files::Exists(file)) {
        error = "no such file (" + file + ")";
        return false;
    }
    JsonParseError parse;
    if (!JsonLimits::ReadFile(file, doc, parse)) {
        Report({file, parse.where, parse.message});
        error = "the file has errors";
        return false;
    }
    return true;
}

// --- references ---

Object* ContentLoader::Load(std::string_view reference, std::string& error) {
    // "Data/Bee.asset.json#Wing" splits into that path and the part "Wing". Without a '#',
    // substr(0, npos) keeps the whole reference. A bare "#Wing" fails here with an empty path; the
    // resolver in ReadAssetFields handles that form before it gets this far.
    auto hash = reference.find('#');
    std::string part = hash == std::string_view::npos ? "" : std::string(reference.substr(hash + 1));
    std::string path = Normalize(reference.substr(0, hash), error);
    if (path.empty()) return nullptr;
    if (hash != std::string_view::npos && part.empty()) {
        error = "nothing follows the '#'";
        return nullptr;
    }
    // The built-in suffixes are tested before registered loaders, so a loader registered for
    // ".scene.json", ".template.json" or ".asset.json" would not be reached from here.
    if (EndsWith(path, ".scene.json")) {
        error = "a scene is not an asset (scenes are loaded by name or build index)";
        return nullptr;
    }
    if (EndsWith(path, ".template.json")) {
        if (!part.empty()) {
            error = "a template has no named parts";
            return nullptr;
        }
        return LoadTemplate(path, error);
    }
    Object* whole = nullptr;
    if (EndsWith(path, ".asset.json")) whole = LoadDataAsset(path, nullptr, error);
    else if (const AssetLoader* loader = FindLoader(path)) whole = LoadWithLoader(path, *loader, error);
    else whole = LoadText(path, error);
    if (!whole || part.empty()) return whole;

    // Sub-assets of a data asset are in parts, while a registered kind answers through its part
    // function. A text asset has neither, so asking it for a part ends in the error below.
    Entry& e = EntryFor(path);
    Object* found = nullptr;
    if (auto it = e.parts.find(part); it != e.parts.end()) found = it->second.get();
    else if (e.part) found = e.part(*whole, part);
    if (!found) error = "no part named \"" + part + "\" in " + path;
    return found;
}

GameObject* ContentLoader::LoadTemplate(std::string_view path, std::string& error) {
    std::string normal = Normalize(path, error);
    if (normal.empty()) return nullptr;
    if (!EndsWith(normal, ".template.json")) {
        error = "a template file's name ends in .template.json";
        return nullptr;
    }
    return BuildTemplate(normal, nullptr, error);
}

// --- kinds ---

DataAsset* ContentLoader::LoadDataAsset(const std::string& path, const Json* given, std::string& error) {
    // given is a document already in memory (from LoadDocument) and null when the file is to be
    // read. It is stored under its path like a file, so references back to that path find it and
    // not the copy on disk.
    Entry& e = EntryFor(path);
    if (e.state == Entry::State::Failed) {
        error = e.error;
        return nullptr;
    }
    if (e.owned) return static_cast<DataAsset*>(e.owned.get());  // also while its fields are read: cycles
    // The guard comes after the cache lookup, so naming an asset that is already loaded costs no
    // depth. A refusal here leaves the entry New, and a later request from a shallower place can
    // still load it.
    NestingGuard nesting(depth_);
    if (nesting.TooDeep()) {
        error = "assets name one another more than " + std::to_string(kMaxNesting) + " files deep";
        return nullptr;
    }
    Json read;
    if (!given && !ReadDocument(path, read, error)) return static_cast<DataAsset*>(e.Fail(error, error));
    const Json& doc = given ? *given : read;
    const std::string file = FilePath(path);

    // Makes an asset of the type an entry names, or reports why not.
    auto create = [&](const Json& entry, const std::string& where) -> std::unique_ptr<DataAsset> {
        if (!entry.is_object()) {
            Report({file, where, "expected a data asset {\"type\": .., \"fields\": {..}}, got " + JsonLimits::Describe(entry)});
            return nullptr;
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            Report({file, where + "/type", type == entry.end() ? "a data asset needs a \"type\""
                                                                : "expected a type name, got " + JsonLimits::Describe(*type)});
            return nullptr;
        }
        // FindType explains an unknown type through why; the two checks below add their own
        // reasons. Any text in why therefore means the type cannot be used.
        std::string why;
        const TypeInfo* info = ObjectTreeBuilder::FindType(type->get<std::string>(), why);
        if (info && info->kind != TypeKind::DataAsset) why = info->fullName + " is not a data asset";
        else if (info && !info->create) why = info->fullName + " cannot be created (it is abstract)";
        if (!why.empty()) {
            Report({file, where + "/type", why});
            return nullptr;
        }
        // create returns the object under a more general type. The kind check above is what makes
        // this downcast valid.
        return std::unique_ptr<DataAsset>(static_cast<DataAsset*>(info->create().release()));
    };

    auto asset = create(doc, "");
    // Only an unusable main asset fails the file. A bad sub-asset, an unknown key or a faulty
    // field is reported and loading carries on.
    if (!asset) return static_cast<DataAsset*>(e.Fail("the file has errors", error));
    for (auto& [key, value] : doc.items())
        if (key != "type" && key != "fields" && key != "subAssets")
            Report({file, "/" + JsonLimits::PathStep(key), "unknown key \"" + key + "\""});
    asset->SetName(NameOf(path));
    asset->SetAssetPath(path);
    DataAsset* main = asset.get();
    // Ownership moves into the entry before any field is read, so that a file this one names can
    // refer back and get this object. With A naming B and B naming A, B receives A while A's
    // fields are still being read.
    e.owned = std::move(asset);
    e.state = Entry::State::Reading;

    const Json* subs = nullptr;
    if (auto it = doc.find("subAssets"); it != doc.end()) {
        if (it->is_object()) subs = &*it;
        else Report({file, "/subAssets", "expected an object of named data assets, got " + JsonLimits::Describe(*it)});
    }
    if (subs) {
        // The sub-assets are created before any fields are read, so "#name" references work in
        // either direction whatever their order in the file.
        for (auto& [name, entry] : subs->items()) {
            auto part = create(entry, "/subAssets/" + JsonLimits::PathStep(name));
            if (!part) continue;
            part->SetName(name);
            part->SetAssetPath(path + "#" + name);
            e.parts[name] = std::move(part);
        }
    }
    ReadAssetFields(*main, doc, path, "");
    // parts is filled only from subs, so subs is not null whenever this loop has a step to run,
    // and at(name) finds its key.
    for (auto& [name, part] : e.parts) ReadAssetFields(*part, subs->at(name), path, "/subAssets/" + JsonLimits::PathStep(name));
    e.state = Entry::State::Ready;
    // Sub-assets get OnAfterLoad before the main asset, so the main one can rely on its parts
    // having had theirs. In a circle of files, however, an asset's callback can run while the
    // asset that led to it is still reading fields.
    if (!options_.checking) {
        for (auto& [name, part] : e.parts) ObjectLifetime::Guard(*part, "OnAfterLoad", [&p = *part] { p.OnAfterLoad(); });
        ObjectLifetime::Guard(*main, "OnAfterLoad", [main] { main->OnAfterLoad(); });
    }
    return main;
}

void ContentLoader::ReadAssetFields(DataAsset& asset, const Json& entry, const std::string& path, const std::string& where) {
    auto fields = entry.find("fields");
    if (fields == entry.end()) return;
    Entry& e = EntryFor(path);
    // The resolver keeps a reference to the entry so that "#name" is looked up in this file's own
    // parts; other references go through Load and may load further files before returning.
    JsonReadContext context{FilePath(path), options_.layers,
                            [this, &e](std::string_view reference, std::string& error) -> Object* {
                                // "#name" names a sub-asset of the same file.
                                if (!reference.starts_with('#')) return Load(reference, error);
                                auto it = e.parts.find(reference.substr(1));
                                if (it != e.parts.end()) return it->second.get();
                                error = "no sub-asset named \"" + std::string(reference.substr(1)) + "\" in this file";
                                return nullptr;
                            },
                            [this](ContentProblem p) { Report(std::move(p)); }};
    JsonFieldReader reader(*fields, where + "/fields", asset.TypeName(), context);
    asset.Fields(reader);
    reader.Finish();
}

GameObject* ContentLoader::BuildTemplate(const std::string& path, const Json* given, std::string& error) {
    Entry& e = EntryFor(path);
    // The state tells two kinds of self-reference apart. While Building, the object tree is
    // incomplete, so containing an instance of itself is an error. While Reading, the tree exists,
    // so a field may point at its own root.
    switch (e.state) {
        case Entry::State::Failed: error = e.error; return nullptr;
        case Entry::State::Building: error = "the template contains an instance of itself"; return nullptr;
        case Entry::State::Reading: return e.root.get();  // a field of the template naming it
        case Entry::State::Ready:
            if (GameObject* root = e.root.get()) return root;
            // Assigns in place, so that e still refers to the entry in the map. It also clears the
            // old uniqueId, which the rebuild fills again.
            e = Entry{};  // destroyed (the engine was reset): build it again
            break;
        case Entry::State::New: break;
    }
    NestingGuard nesting(depth_);
    if (nesting.TooDeep()) {
        error = "templates name one another more than " + std::to_string(kMaxNesting) + " files deep";
        return nullptr;
    }
    Json read;
    if (!given && !ReadDocument(path, read, error)) return static_cast<GameObject*>(e.Fail(error, error));
    const Json& doc = given ? *given : read;

    ObjectTreeBuilder builder(*this, path);
    // Structure first, fields second: once the root is stored and the state is Reading, fields can
    // resolve to this template, including through other templates that name it.
    e.state = Entry::State::Building;
    GameObject* root = builder.BuildTemplateStructure(doc, e.uniqueId);
    if (!root) return static_cast<GameObject*>(e.Fail("the file has errors", error));
    e.root.Reset(root);
    e.state = Entry::State::Reading;
    builder.ReadFields();
    e.state = Entry::State::Ready;
    // Added on completion, so a template built in the course of building another is listed before
    // it. The search keeps a rebuilt template from appearing twice.
    if (std::find(templateOrder_.begin(), templateOrder_.end(), path) == templateOrder_.end()) templateOrder_.push_back(path);
    return root;
}

// Runs a registered loader and takes over the asset it returns. Unlike the data asset and template
// readers, nesting too deep here marks the entry Failed.
Object* ContentLoader::LoadWithLoader(const std::string& path, const AssetLoader& loader, std::string& error) {
    Entry& e = EntryFor(path);
    if (e.state == Entry::State::Failed) {
        error = e.error;
        return nullptr;
    }
    if (e.owned) return e.owned.get();
    AssetFile file{path, FilePath(path), options_.checking};
    if (!Files::Exists(file.filePath)) return e.Fail("no such file (" + file.filePath + ")", error);
    NestingGuard nesting(depth_);
    if (nesting.TooDeep()) return e.Fail("assets name one another too deep", error);
    std::string why;
    std::unique_ptr<Object> asset;
    // A std::exception from a loader becomes an ordinary load failure with its text as the reason,
    // so one bad file does not end the whole load.
    try {
        asset = loader.load ? loader.load(file, why) : nullptr;
    } catch (const std::exception& ex) {
        why = ex.what();
    }
    if (!asset) {
        // Loaders that name the file themselves (the sprite sheets) would have it named twice.
        const std::string self = file.filePath + ": ";
        if (why.starts_with(self)) why.erase(0, self.size());
        Report({file.filePath, "", why.empty() ? "could not be loaded" : why});
        return e.Fail("the file has errors", error);
    }
    // A name set by the loader is kept; only an unnamed asset takes the file's name.
    if (asset->name().empty()) asset->SetName(NameOf(path));
    // The part function is copied into the entry, so Load can resolve "#part" later without
    // looking up the loader again.
    e.part = loader.part;
    e.owned = std::move(asset);
    e.state = Entry::State::Ready;
    return e.owned.get();
}

Object* ContentLoader::LoadText(const std::string& path, std::string& error) {
    Entry& e = EntryFor(path);
    if (e.state == Entry::State::Failed) {
        error = e.error;
        return nullptr;
    }
    if (e.owned) return e.owned.get();
    std::string file = FilePath(path);
    if (!Files::Exists(file)) return e.Fail("no such file (" + file + ")", error);
    // The size is checked before reading so that an oversized file is not pulled into memory. The
    // error_code overload reports failure through ec and not by throwing.
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxTextAssetBytes) {
        std::string why = ec ? "cannot be read: " + ec.message()
                             : "is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxTextAssetBytes) +
                                   " allowed for a text asset";
        Report({file, "", why});
        return e.Fail("the file has errors", error);
    }
    std::string why;
    auto bytes = Files::ReadAll(file, &why);
    if (!bytes) {
        Report({file, "", why});
        return e.Fail("the file has errors", error);
    }
    e.owned = std::make_unique<TextAsset>(NameOf(path), std::move(*bytes));
    e.state = Entry::State::Ready;
    return e.owned.get();
}

// --- scenes ---

bool ContentLoader::BuildScene(Scene& scene, std::string_view path, std::string& error) {
    std::string normal = Normalize(path, error);
    if (normal.empty()) return false;
    Json doc;
    if (!ReadDocument(normal, doc, error)) return false;
    BuildSceneDocument(scene, normal, doc);
    return true;
}

// Shared by files and in-memory documents. The objects are built before their fields are read, so
// a field can refer to an object that comes later in the scene.
void ContentLoader::BuildSceneDocument(Scene& scene, const std::string& path, const Json& doc) {
    ObjectTreeBuilder builder(*this, path);
    builder.BuildSceneStructure(doc, scene);
    builder.ReadFields();
}

void ContentLoader::CheckScene(std::string_view path) {
    Scene scratch;  // never loaded: nothing in it wakes up
    std::string error;
    {
        // The scope covers only the build and closes before the scratch objects are destroyed.
        ObjectLifetime::BuildScope build;
        BuildScene(scratch, path, error);  // a file that cannot be read has reported itself
    }
    auto roots = scratch.GetRootGameObjects();
    for (GameObject* g : roots) ObjectLifetime::Get().DestroyNow(g);
}

// Only the three JSON kinds are handled; a path with another ending, or one that Normalize
// refuses, does nothing. The error text is dropped here, so the caller learns of faults through
// the report sink.
void ContentLoader::LoadDocument(const Json& doc, std::string_view contentPath) {
    std::string error;
    std::string path = Normalize(contentPath, error);
    if (path.empty()) return;
    if (EndsWith(path, ".scene.json")) {
        Scene scratch;
        {
            ObjectLifetime::BuildScope build;
            BuildSceneDocument(scratch, path, doc);
        }
        auto roots = scratch.GetRootGameObjects();
        for (GameObject* g : roots) ObjectLifetime::Get().DestroyNow(g);
    } else if (EndsWith(path, ".template.json")) {
        BuildTemplate(path, &doc, error);
    } else if (EndsWith(path, ".asset.json")) {
        LoadDataAsset(path, &doc, error);
    }
}

// --- templates ---

const std::string* ContentLoader::UniqueIdOf(const GameObject& templateRoot) const {
    // Searches by root object, so a child of a template gives null, as does a template without a
    // UniqueId. The pointer is into the entry and does not outlive the loader.
    for (auto& [path, e] : entries_)
        if (e->root.get() == &templateRoot) return e->uniqueId.empty() ? nullptr : &e->uniqueId;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> ContentLoader::TemplateUniqueIds() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Walks templateOrder_ and not entries_, whose order is alphabetical by path. Templates with
    // no UniqueId are left out, so they cannot count as duplicates of one another.
    for (auto& path : templateOrder_) {
        auto it = entries_.find(path);
        if (it != entries_.end() && !it->second->uniqueId.empty()) out.emplace_back(path, it->second->uniqueId);
    }
    return out;
}

}  // namespace engine

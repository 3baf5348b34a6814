/*
 * Keeps one shared state behind the static Content calls: the folder, its settings, a loader made
 * on first use and a queue of label loads. Direct loads go straight to the loader and log a
 * failure. Label loads are only queued when asked for; Pump later takes them from the front, a
 * limited number of assets per call, and runs their callbacks. Initialize and Reset both drop the
 * loader and the queue, but only Initialize reads the settings again.
 */
#include "engine/core/Content.h"

#include <deque>
#include <iostream>

#include "engine/core/ContentChecker.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/ContentSettings.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

struct LabelRequest {
    std::shared_ptr<AssetsLoadOperation> op;
    std::string label;
    std::vector<std::string> references;
    Content::AssetCallback perAsset;
    Content::DoneCallback done;
    Ref<Object> owner;
    // Tells a request made without an owner from one whose owner has been destroyed, since the Ref
    // reads as none in both cases.
    bool hasOwner = false;
    uint64_t madeAtPump = 0;
};

struct State {
    // The loader destroys its templates when it goes: the object store must outlive it, so it is
    // made first (statics are destroyed in the reverse order of their making).
    State() { ObjectLifetime::Get(); }

    std::string directory = "content";
    ContentSettings settings;
    std::unique_ptr<ContentLoader> loader;
    std::deque<LabelRequest> requests;
    uint64_t pumps = 0;
};

State& S() {
    static State state;
    return state;
}

// Runs one callback and logs whatever it throws, so that a failing callback cannot stop Pump
// halfway through a request.
template <class F>
void Deliver(const char* what, const std::string& label, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in the ") + what + " callback of the label load \"" + label + "\": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in the ") + what + " callback of the label load \"" + label + "\"");
    }
}

}  // namespace

bool Content::Initialize(const std::string& contentDir, std::string& error) {
    auto& s = S();
    s.loader.reset();  // it points at the old layer names
    s.requests.clear();
    // Trailing slashes go, so "content//" becomes "content", while a lone "/" stays as the root
    // folder.
    s.directory = contentDir;
    while (s.directory.size() > 1 && s.directory.back() == '/') s.directory.pop_back();
    std::string first;
    // Every problem is logged, but only the first is kept for the caller's error text.
    bool ok = s.settings.Load(s.directory, [&first](ContentProblem p) {
        if (first.empty()) first = p.ToString();
        Log::Error(p.ToString());
    });
    auto& scenes = SceneManager::Get();
    scenes.SetBuildList(s.settings.scenes);
    // The builder asks for the loader at each call and holds no pointer to it, so it keeps working
    // after Reset has dropped the current one.
    scenes.SetBuilder([](Scene& scene, const std::string& path, std::string& why) { return BuildScene(scene, path, why); });
    if (!ok) error = first;
    return ok;
}

const std::string& Content::Directory() { return S().directory; }

const LayerNames& Content::Layers() { return S().settings.layers; }

// The folder, settings and build list stay, so the next load makes a fresh loader from them
// without another Initialize.
void Content::Reset() {
    auto& s = S();
    s.loader.reset();
    s.requests.clear();
}

ContentLoader& Content::Loader() {
    auto& s = S();
    // The loader gets a pointer to the layer names in the shared state, so it must be dropped
    // before the settings are read again.
    if (!s.loader) s.loader = std::make_unique<ContentLoader>(ContentLoader::Options{s.directory, &s.settings.layers, {}, false});
    return *s.loader;
}

Object* Content::Load(std::string_view reference) {
    std::string error;
    Object* o = Loader().Load(reference, error);
    if (!o) Log::Error("Content: cannot load \"" + std::string(reference) + "\": " + error);
    return o;
}

GameObject* Content::LoadTemplate(std::string_view path) {
    std::string error;
    GameObject* g = Loader().LoadTemplate(path, error);
    if (!g) Log::Error("Content: cannot load the template \"" + std::string(path) + "\": " + error);
    return g;
}

const std::string* Content::TemplateUniqueId(const GameObject& templateRoot) { return Loader().UniqueIdOf(templateRoot); }

bool Content::BuildScene(Scene& scene, const std::string& path, std::string& error) {
    return Loader().BuildScene(scene, path, error);
}

// Loaders are registered on the class, not on the current loader object, so they can be added
// before Initialize and outlast Reset.
void Content::RegisterAssetLoader(std::string suffix, AssetLoader loader) {
    ContentLoader::RegisterLoader(std::move(suffix), std::move(loader));
}

// --- labels ---

std::shared_ptr<AssetsLoadOperation> Content::LoadAssetsByLabelAsync(std::string_view label, AssetCallback perAsset,
                                                                     DoneCallback done, Object* owner) {
    auto& s = S();
    LabelRequest r;
    r.op = std::make_shared<AssetsLoadOperation>();
    r.label = std::string(label);
    // An unknown label is still queued, with no references: a later Pump finishes it and calls
    // done with an empty list.
    if (const auto* refs = s.settings.labels.Find(label)) r.references = *refs;
    else Log::Error("Content: no asset carries the label \"" + r.label + "\" (labels.json)");
    r.op->total_ = r.references.size();
    r.perAsset = std::move(perAsset);
    r.done = std::move(done);
    r.owner.Reset(owner);
    r.hasOwner = owner != nullptr;
    r.madeAtPump = s.pumps;
    // The handle is copied first because the request is moved into the queue on the next line.
    auto op = r.op;
    s.requests.push_back(std::move(r));
    return op;
}

const std::vector<std::string>* Content::LabelReferences(std::string_view label) { return S().settings.labels.Find(label); }

// Serves requests strictly in the order they were made, sharing one budget. A lone label of 150
// assets takes three calls: 64, 64, then 22 and its done callback.
void Content::Pump() {
    auto& s = S();
    // The counter moves on before any callback runs. If it was 5, requests stamped 5 are served
    // now, and one made by a callback is stamped 6 and waits.
    const uint64_t now = s.pumps++;
    size_t budget = kAssetsPerPump;
    auto ownerGone = [](const LabelRequest& r) { return r.hasOwner && !r.owner; };
    // Requests made during this pump (by a callback) wait for the next one.
    while (!s.requests.empty() && s.requests.front().madeAtPump <= now) {
        LabelRequest& r = s.requests.front();  // deque: stays put while callbacks add requests
        AssetsLoadOperation& op = *r.op;
        while (!ownerGone(r) && op.next_ < r.references.size() && budget > 0) {
            // The index advances before the load, so progress() already counts this asset inside
            // its callback; a failed load counts and uses budget too.
            const std::string& reference = r.references[op.next_++];
            --budget;
            std::string error;
            Object* asset = Loader().Load(reference, error);
            if (!asset) Log::Error("Content: label \"" + r.label + "\": cannot load \"" + reference + "\": " + error);
            else op.assets_.push_back(asset);
            if (r.perAsset) Deliver("per-asset", r.label, [&] { r.perAsset(asset); });
        }
        // The unfinished request stays at the front, which also holds back those behind it. A
        // label of exactly 64 assets does not stop here: none are left, so it finishes in the same
        // call.
        if (!ownerGone(r) && op.next_ < r.references.size()) return;  // budget spent: the rest next frame
        op.done_ = true;
        // The request leaves the queue before done runs, so the callback finds it already
        // finished. One whose owner is gone also ends here, marked done but without its callback.
        LabelRequest finished = std::move(r);
        s.requests.pop_front();
        if (finished.done && !ownerGone(finished)) Deliver("done", finished.label, [&] { finished.done(finished.op->assets_); });
    }
}

// --- checking ---

std::vector<ContentProblem> Content::CheckAll() { return ContentChecker::CheckAll(Directory()); }

int Content::CheckAndPrint(const std::string& contentDir) { return CheckAndPrint(contentDir, std::cout); }

int Content::CheckAndPrint(const std::string& contentDir, std::ostream& out) {
    return ContentChecker::Print(ContentChecker::CheckAll(contentDir), out);
}

}  // namespace engine

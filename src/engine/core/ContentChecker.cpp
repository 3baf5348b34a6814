/*
 * Checks content by loading it with a loader in checking mode whose problems are collected in a
 * list. CheckAll first tests the settings, then loads the scene, template and asset files, and
 * only then compares template ids and runs the added checks, which rely on the files being loaded.
 * CheckText puts a single document, given as text, through the same loader. Print turns the list
 * into lines and an exit code.
 */
#include "engine/core/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

#include "engine/core/ContentLoader.h"
#include "engine/core/ContentSettings.h"
#include "engine/core/Files.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Gives paths relative to the folder with forward slashes, the form used in references, and sorts
// them so the order does not depend on the file system. A folder that cannot be opened gives an
// empty list.
std::vector<std::string> ContentFiles(const std::string& directory) {
    std::vector<std::string> files;
    fs::path root = directory.empty() ? fs::path(".") : fs::path(directory);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Scenes are only tested for existence here, as their contents are checked with the other files;
// label references are really loaded, which also catches a missing part of an existing file.
void CheckSettings(const ContentSettings& settings, ContentLoader& loader) {
    std::string buildFile = loader.FilePath(ContentSettings::kBuildFile);
    for (size_t i = 0; i < settings.scenes.size(); ++i)
        if (!Files::Exists(loader.FilePath(settings.scenes[i].path)))
            loader.Report({buildFile, "/scenes/" + std::to_string(i) + "/path",
                           "no such file \"" + settings.scenes[i].path + "\""});
    std::string labelsFile = loader.FilePath(ContentSettings::kLabelsFile);
    for (auto& [label, references] : settings.labels.All())
        for (const std::string& reference : references) {
            std::string error;
            if (!loader.Load(reference, error))
                loader.Report({labelsFile, "/" + JsonLimits::PathStep(label), "broken reference \"" + reference + "\": " + error});
        }
}

// Needs all templates loaded first, as it sees only the ids the loader has gathered.
void CheckUniqueIds(const ContentLoader& loader) {
    std::map<std::string, std::string> owners;
    for (auto& [path, id] : loader.TemplateUniqueIds()) {
        // emplace keeps the first owner of an id, so when three templates share one, the second
        // and third are each reported against the first.
        auto [it, fresh] = owners.emplace(id, path);
        if (!fresh)
            loader.Report({loader.FilePath(path), "/UniqueId", "UniqueId \"" + id + "\" is also the id of " + it->second});
    }
}

// A static inside the function is made on first use, so a check can be added from another file's
// static initializer.
std::vector<ContentChecker::Check>& AddedChecks() {
    static std::vector<ContentChecker::Check> checks;
    return checks;
}

// Lets added checks use the running check's loader and file list. It holds references to both, so
// a check must not keep it after returning.
class LoaderCheckContext : public ContentCheckContext {
public:
    LoaderCheckContext(ContentLoader& loader, const std::vector<std::string>& files) : loader_(loader), files_(files) {}
    const std::vector<std::string>& Files() const override { return files_; }
    Object* Load(std::string_view contentPath) override {
        std::string error;
        // Templates go through LoadTemplate to give their root object. Either way the error text
        // is dropped, and the check sees only null.
        if (contentPath.ends_with(".template.json")) return loader_.LoadTemplate(contentPath, error);
        return loader_.Load(contentPath, error);
    }
    void Report(std::string_view contentPath, std::string where, std::string message) override {
        loader_.Report({loader_.FilePath(contentPath), std::move(where), std::move(message)});
    }

private:
    ContentLoader& loader_;
    const std::vector<std::string>& files_;
};

}  // namespace

void ContentChecker::AddCheck(Check check) { AddedChecks().push_back(std::move(check)); }

std::vector<ContentProblem> ContentChecker::CheckAll(const std::string& contentDir) {
    std::vector<ContentProblem> problems;
    auto collect = [&problems](ContentProblem p) { problems.push_back(std::move(p)); };
    ContentSettings settings;
    settings.Load(contentDir, collect);
    size_t checked = 0;
    {
        // Declared after the settings and the problem list because it points at the layer names
        // and reports into the list; the block destroys it before the problems are sorted and
        // counted.
        ContentLoader loader({contentDir, &settings.layers, collect, true});
        CheckSettings(settings, loader);
        const std::vector<std::string> files = ContentFiles(contentDir);
        for (const std::string& file : files) {
            std::string error;
            if (file.ends_with(".scene.json")) loader.CheckScene(file);
            else if (file.ends_with(".template.json")) loader.LoadTemplate(file, error);
            else if (file.ends_with(".asset.json")) loader.Load(file, error);
            else continue;
            // Counts only the three kinds above. Other files are not loaded by this loop, but
            // added checks still find them in the file list.
            ++checked;  // a file that fails has reported itself
        }
        CheckUniqueIds(loader);
        LoaderCheckContext context(loader, files);
        for (const Check& check : AddedChecks()) check(context);
    }
    // Groups problems by file, and being stable keeps those of one file in the order found: b1,
    // a1, b2 becomes a1, b1, b2.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });
    Log::Info("Content check of " + contentDir + ": " + std::to_string(checked) + " files, " +
              std::to_string(problems.size()) + " problems");
    return problems;
}

// Checks text as if it were the file at contentPath, without reading that file; the folder
// supplies the layer names and whatever the text refers to.
std::vector<ContentProblem> ContentChecker::CheckText(std::string_view text, std::string_view contentPath,
                                                      const std::string& contentDir) {
    std::vector<ContentProblem> problems;
    auto collect = [&problems](ContentProblem p) { problems.push_back(std::move(p)); };
    ContentSettings settings;
    settings.Load(contentDir, [](ContentProblem) {});  // the folder's own faults are not this file's
    ContentLoader loader({contentDir, &settings.layers, collect, true});
    nlohmann::json doc;
    JsonParseError error;
    // Text that does not parse gives no document to load, so the parse error is reported with its
    // position and the check ends there.
    if (!JsonLimits::Parse(text, doc, error)) {
        loader.Report({loader.FilePath(contentPath), error.where, error.message});
        return problems;
    }
    loader.LoadDocument(doc, contentPath);
    return problems;
}

int ContentChecker::Print(const std::vector<ContentProblem>& problems, std::ostream& out) {
    for (const ContentProblem& p : problems) out << p.ToString() << '\n';
    out.flush();
    return problems.empty() ? 0 : 1;
}

}  // namespace engine

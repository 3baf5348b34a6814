#pragma once
// Asset labels: "labels.json" in the content folder names groups of assets,
//   {"Tile": ["Tiles/Grass.asset.json", "Tiles/Stone.asset.json"], "TilePalette": [...]},
// which Content::LoadAssetsByLabelAsync delivers over the following frames.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentProblem.h"
#include "engine/core/Object.h"

namespace engine {

class AssetLabels {
public:
    // Reads the document of labels.json; a bad entry is reported and skipped.
    void Load(const nlohmann::json& doc, const std::string& file, const ContentProblemSink& report);

    // The references carrying a label, in file order; null for an unknown label.
    const std::vector<std::string>* Find(std::string_view label) const;
    const std::map<std::string, std::vector<std::string>, std::less<>>& All() const { return labels_; }

private:
    std::map<std::string, std::vector<std::string>, std::less<>> labels_;
};

// The progress of a label load; the callbacks given to the load report the same.
class AssetsLoadOperation {
public:
    bool isDone() const { return done_; }
    // Delivered so far, over the assets the label names.
    float progress() const { return total_ == 0 ? (done_ ? 1.0f : 0.0f) : static_cast<float>(next_) / static_cast<float>(total_); }
    // The assets delivered, in label order (failed ones left out).
    const std::vector<Object*>& assets() const { return assets_; }

private:
    friend class Content;
    bool done_ = false;
    size_t next_ = 0;
    size_t total_ = 0;
    std::vector<Object*> assets_;
};

}  // namespace engine

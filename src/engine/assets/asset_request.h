// AssetRequest: an asset being read and decoded on a worker thread. The main thread polls isDone()
// once a frame and never blocks; the worker never touches the library, so the library's cache is
// filled on the main thread, by the first isDone() that sees the worker finished.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/asset_cache.h"
#include "engine/core/log.h"

namespace atelier {

template <class T>
class AssetRequest {
public:
    // What the worker hands over; `failure` is the log line of a miss or a file that did not decode.
    struct Outcome {
        std::atomic<bool> ready{false};
        std::shared_ptr<T> asset;
        std::string failure;
    };

    AssetRequest(std::string path, std::shared_ptr<Outcome> outcome, std::weak_ptr<AssetCache> cache)
        : path_(std::move(path)), outcome_(std::move(outcome)), cache_(std::move(cache)) {}
    // A request answered at once from the cache.
    AssetRequest(std::string path, std::shared_ptr<T> asset)
        : path_(std::move(path)), asset_(std::move(asset)) {}

    // Main thread only. When the library already holds an asset under the path by then (loaded
    // meanwhile, or added), the request answers with that one, so both loads share one object.
    bool isDone() {
        if (!outcome_) return true;
        if (!outcome_->ready.load(std::memory_order_acquire)) return false;
        finish();
        return true;
    }
    // None until done, and after a failure.
    std::shared_ptr<T> asset() const { return asset_; }
    const std::string& path() const { return path_; }

private:
    void finish() {
        auto cache = cache_.lock();
        if (auto existing = cache ? cache->template find<T>(path_) : nullptr) {
            asset_ = std::move(existing);
        } else {
            asset_ = std::move(outcome_->asset);
            if (!outcome_->failure.empty()) log::warn(outcome_->failure);
            if (cache) cache->store(path_, asset_);
        }
        outcome_.reset();
    }

    std::string path_;
    std::shared_ptr<Outcome> outcome_;
    std::weak_ptr<AssetCache> cache_;
    std::shared_ptr<T> asset_;
};

}  // namespace atelier

// AssetCache: the loaded assets of one library, one slot per (kind, path), so that asking twice
// for the same asset gives the same object. Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace atelier {

class AssetCache {
public:
    template <class T>
    std::shared_ptr<T> find(std::string_view path) const {
        auto found = entries_.find(Key{std::type_index(typeid(T)), path});
        if (found == entries_.end()) return nullptr;
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(found->second));
    }
    // Replaces whatever the slot held.
    template <class T>
    void store(std::string path, std::shared_ptr<T> asset) {
        if (!asset) return;
        entries_.insert_or_assign(OwnedKey{std::type_index(typeid(T)), std::move(path)},
                                  std::shared_ptr<const void>(std::move(asset)));
    }

    // Drops the assets that only this cache holds, again and again until none is left, since a
    // freed material can leave its textures unheld. Returns how many were dropped.
    int releaseUnused();
    size_t size() const { return entries_.size(); }

private:
    struct OwnedKey {
        std::type_index kind;
        std::string path;
    };
    struct Key {
        std::type_index kind;
        std::string_view path;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.kind != b.kind) return a.kind < b.kind;
            return std::string_view(a.path) < std::string_view(b.path);
        }
    };
    std::map<OwnedKey, std::shared_ptr<const void>, Less> entries_;
};

}  // namespace atelier

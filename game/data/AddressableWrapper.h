#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/tasks/Task.h"

class AudioSO;
class ChaptersSO;
class ItemRoomStats;
class LocaleSO;
class OutfitCharacterStats;

// Loads the content catalogs by key and keeps each loaded one until it is released by key.
//
// A key names a settings asset of the built-in resources ("Chapters SO") or a JSON file under the
// catalog folder: the key plus ".json" ("Audios/Audio Others" is Audios/Audio Others.json). A load
// completes on a later frame; once cached, a request completes at once. Requests for one key that
// overlap share one load and one cached handle, so a release never leaves a copy behind.
class AddressableWrapper {
public:
    using AssetRef = engine::Ref<engine::Asset>;
    // Makes a catalog asset from its JSON; throws when the JSON does not have the catalog's shape.
    using Maker = engine::Asset* (*)(const nlohmann::json& json);

    // The asset of type T under the key, or none (an error is logged).
    template <class T>
    static engine::Task<engine::Ref<T>> GetCacheAsync(std::string key) {
        if (engine::Asset* cached = Cached(key)) co_return As<T>(cached, key);
        AssetRef loaded = co_await Load(key, &Make<T>);
        co_return As<T>(loaded.get(), key);
    }

    // Every asset of type T in the folder, in file-name order, or none (an error is logged).
    template <class T>
    static engine::Task<std::optional<std::vector<engine::Ref<T>>>> GetCacheArrayAsync(std::string folder) {
        std::optional<std::vector<AssetRef>> assets = CachedArray(folder);
        if (!assets) assets = co_await LoadArray(folder, &Make<T>);
        if (!assets) co_return std::nullopt;
        std::vector<engine::Ref<T>> out;
        out.reserve(assets->size());
        for (auto& a : *assets) out.emplace_back(dynamic_cast<T*>(a.get()));
        co_return out;
    }
    template <class T>
    static engine::Task<std::optional<std::vector<engine::Ref<T>>>> LoadAllAsync(std::string folder) {
        return GetCacheArrayAsync<T>(std::move(folder));
    }

    static engine::Task<engine::Ref<AudioSO>> LoadAudioByChapterAsync(const std::string& bank);
    static engine::Task<engine::Ref<LocaleSO>> LoadStringLocaleByChapterAsync(const std::string& bank);
    static engine::Task<engine::Ref<OutfitCharacterStats>> LoadOutfitsByTypeAsync(const std::string& typeName);
    static engine::Task<engine::Ref<ItemRoomStats>> LoadItemRoomStatsDataAsync();
    static engine::Task<engine::Ref<ChaptersSO>> LoadChapterAsync();
    static engine::Task<engine::Ref<OutfitCharacterStats>> LoadOutFitChaptersDataAsync(int chapter);

    // Releases the cached catalog of the key (a catalog made from JSON is destroyed; a built-in
    // settings asset stays with the resources). A key that is not cached is left alone.
    static void UnloadAsset(const std::string& key);
    static void UnloadAssetsArray(const std::string& folder);

    static bool IsCached(const std::string& key);
    static bool IsArrayCached(const std::string& folder);
    // How many loads have started since the process began (each read of a key's file counts once).
    static int LoadsStarted() { return loadsStarted_; }

    // Where the JSON catalogs live: by default the data folder of the content root
    // (engine::ContentRoot: $TAMSEL_CONTENT, content/ next to the executable, or the source tree).
    static std::filesystem::path CatalogFolder();
    // Points the loader at another folder (tests); an empty path goes back to the default.
    static void SetCatalogFolder(std::filesystem::path folder);

private:
    struct Handle {
        AssetRef asset;
        bool owned = false;  // made by the loader, so a release destroys it
    };
    struct ArrayHandle {
        std::vector<Handle> assets;
    };

    template <class T>
    static engine::Asset* Make(const nlohmann::json& json) {
        if constexpr (requires(T& t) { T::ReadCatalog(json, t); }) {
            T& asset = engine::Resources::CreateInstance<T>();
            try {
                T::ReadCatalog(json, asset);
            } catch (...) {
                engine::Object::DestroyImmediate(&asset);
                throw;
            }
            return &asset;
        } else {
            ThrowNoJsonForm();
            return nullptr;
        }
    }
    template <class T>
    static engine::Ref<T> As(engine::Asset* asset, const std::string& key) {
        if (!asset) return nullptr;
        if (auto* t = dynamic_cast<T*>(asset)) return t;
        LogWrongType(key);
        return nullptr;
    }

    static engine::Asset* Cached(const std::string& key);
    static std::optional<std::vector<AssetRef>> CachedArray(const std::string& folder);
    static engine::Task<AssetRef> Load(const std::string& key, Maker maker);
    static engine::Task<AssetRef> LoadOne(std::string key, Maker maker);
    static engine::Task<std::optional<std::vector<AssetRef>>> LoadArray(const std::string& folder, Maker maker);
    static engine::Task<std::optional<std::vector<AssetRef>>> LoadArrayOne(std::string folder, Maker maker);
    static Handle Open(const std::string& key, Maker maker);
    static std::optional<ArrayHandle> OpenFolder(const std::string& folder, Maker maker);
    static void Release(Handle& handle);
    [[noreturn]] static void ThrowNoJsonForm();
    static void LogWrongType(const std::string& key);

    static std::unordered_map<std::string, Handle> _cacheLoad;
    static std::unordered_map<std::string, ArrayHandle> _cacheLoadArray;
    static std::unordered_map<std::string, engine::Task<AssetRef>> loading_;
    static std::unordered_map<std::string, engine::Task<std::optional<std::vector<AssetRef>>>> loadingArrays_;
    static std::filesystem::path folder_;
    static int loadsStarted_;
};

/*
 * Turns catalog keys into cached assets. A request first looks in the cache, then joins a load of
 * the same key already under way, and only then starts one, which waits a frame, opens the
 * built-in asset or the JSON file, and stores the result. Folders take the same path through their
 * own pair of maps, succeeding or failing as a whole. Each handle records whether the loader made
 * the asset, and Release destroys only those it did.
 */
#include "game/data/AddressableWrapper.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/ContentPath.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "game/data/AudioSO.h"
#include "game/data/ChaptersSO.h"
#include "game/data/ItemRoomStats.h"
#include "game/data/LocaleSO.h"
#include "game/data/OutfitCharacterStats.h"

// Single keys and folders are cached apart: a JSON file loaded by its key and again with its
// folder gives two assets, each released through its own unload call.
std::unordered_map<std::string, AddressableWrapper::Handle> AddressableWrapper::_cacheLoad;
std::unordered_map<std::string, AddressableWrapper::ArrayHandle> AddressableWrapper::_cacheLoadArray;
// Holds loads under way, so overlapping requests can share one; the load takes its own entry out
// once it has read the file.
std::unordered_map<std::string, engine::Task<AddressableWrapper::AssetRef>> AddressableWrapper::loading_;
std::unordered_map<std::string, engine::Task<std::optional<std::vector<AddressableWrapper::AssetRef>>>>
    AddressableWrapper::loadingArrays_;
std::filesystem::path AddressableWrapper::folder_;
int AddressableWrapper::loadsStarted_ = 0;

namespace {

// Catalogs are small; anything bigger than this is not one of ours.
constexpr std::size_t kMaxCatalogBytes = std::size_t{8} << 20;

}  // namespace

engine::Task<engine::Ref<AudioSO>> AddressableWrapper::LoadAudioByChapterAsync(const std::string& bank) {
    return GetCacheAsync<AudioSO>("Audios/Audio " + bank);
}

engine::Task<engine::Ref<LocaleSO>> AddressableWrapper::LoadStringLocaleByChapterAsync(const std::string& bank) {
    return GetCacheAsync<LocaleSO>("Locales/Locale " + bank);
}

engine::Task<engine::Ref<OutfitCharacterStats>> AddressableWrapper::LoadOutfitsByTypeAsync(const std::string& typeName) {
    return GetCacheAsync<OutfitCharacterStats>("Outfits/OutfitStats " + typeName);
}

engine::Task<engine::Ref<ItemRoomStats>> AddressableWrapper::LoadItemRoomStatsDataAsync() {
    return GetCacheAsync<ItemRoomStats>("ItemRooms/ItemRoomStats");
}

engine::Task<engine::Ref<ChaptersSO>> AddressableWrapper::LoadChapterAsync() {
    return GetCacheAsync<ChaptersSO>(ChaptersSO::fileNameSO);
}

engine::Task<engine::Ref<OutfitCharacterStats>> AddressableWrapper::LoadOutFitChaptersDataAsync(int chapter) {
    // Chapter 3 gives the key "OutFitChars/OutfitCharacterStats 3", a different folder from the
    // outfits loaded by type.
    return GetCacheAsync<OutfitCharacterStats>(fmt::format("OutFitChars/OutfitCharacterStats {0}", chapter));
}

void AddressableWrapper::UnloadAsset(const std::string& key) {
    auto it = _cacheLoad.find(key);
    if (it == _cacheLoad.end()) return;
    // Copied out because the erase ends the entry's life. The cache forgets the key before the
    // asset is destroyed, so no lookup can find a dying one.
    Handle handle = it->second;
    _cacheLoad.erase(it);
    Release(handle);
}

void AddressableWrapper::UnloadAssetsArray(const std::string& folder) {
    auto it = _cacheLoadArray.find(folder);
    if (it == _cacheLoadArray.end()) return;
    ArrayHandle handle = std::move(it->second);
    _cacheLoadArray.erase(it);
    for (auto& h : handle.assets) Release(h);
}

// Goes through Cached, so asking also drops an entry whose asset has been destroyed.
bool AddressableWrapper::IsCached(const std::string& key) { return Cached(key) != nullptr; }

bool AddressableWrapper::IsArrayCached(const std::string& folder) { return CachedArray(folder).has_value(); }

std::filesystem::path AddressableWrapper::CatalogFolder() {
    return folder_.empty() ? engine::ContentPath("data") : folder_;
}

void AddressableWrapper::SetCatalogFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

engine::Asset* AddressableWrapper::Cached(const std::string& key) {
    auto it = _cacheLoad.find(key);
    if (it == _cacheLoad.end()) return nullptr;
    // The engine may have destroyed the asset (or ended and started again): load it anew.
    if (!it->second.asset) {
        // No Release is needed: the asset is already gone and only the empty handle is left.
        _cacheLoad.erase(it);
        return nullptr;
    }
    return it->second.asset.get();
}

std::optional<std::vector<AddressableWrapper::AssetRef>> AddressableWrapper::CachedArray(const std::string& folder) {
    auto it = _cacheLoadArray.find(folder);
    if (it == _cacheLoadArray.end()) return std::nullopt;
    std::vector<AssetRef> out;
    for (auto& h : it->second.assets) {
        // One destroyed asset spoils the whole folder. With three assets and the second gone, the
        // first and third are released too and the caller loads the folder anew, so no list comes
        // back with holes or with old and new assets mixed.
        if (!h.asset) {
            ArrayHandle stale = std::move(it->second);
            _cacheLoadArray.erase(it);
            for (auto& s : stale.assets) Release(s);
            return std::nullopt;
        }
        out.push_back(h.asset);
    }
    return out;
}

engine::Task<AddressableWrapper::AssetRef> AddressableWrapper::Load(const std::string& key, Maker maker) {
    // Callers that arrive during a load get the same task, so one read serves them all.
    if (auto it = loading_.find(key); it != loading_.end() && !it->second.IsCompleted()) return it->second;
    engine::Task<AssetRef> load = LoadOne(key, maker);
    // LoadOne erases this entry only after waiting a frame, so it is stored here first. Without
    // that wait the erase could come too early and leave a finished task in the map.
    loading_[key] = load;
    return load;
}

// Takes the key by value: the coroutine resumes on a later frame, when the caller's string may no
// longer exist.
engine::Task<AddressableWrapper::AssetRef> AddressableWrapper::LoadOne(std::string key, Maker maker) {
    ++loadsStarted_;
    // The loader answers on a later frame, as an asynchronous asset load does.
    co_await engine::NextFrame{};
    Handle handle = Open(key, maker);
    // Erased before the result is looked at, so a failed load is not remembered and the next
    // request tries again.
    loading_.erase(key);
    if (!handle.asset) {
        engine::Log::Error("Failed to load asset at " + key);
        co_return nullptr;
    }
    // If the cache holds a different asset by now, the new handle goes in first and the old one is
    // released after. An entry with this same asset is just written again; releasing it could
    // destroy what is about to be returned.
    if (auto it = _cacheLoad.find(key); it != _cacheLoad.end() && it->second.asset != handle.asset) {
        Handle old = it->second;
        it->second = handle;
        Release(old);
    } else {
        _cacheLoad[key] = handle;
    }
    co_return handle.asset;
}

engine::Task<std::optional<std::vector<AddressableWrapper::AssetRef>>> AddressableWrapper::LoadArray(
    const std::string& folder, Maker maker) {
    if (auto it = loadingArrays_.find(folder); it != loadingArrays_.end() && !it->second.IsCompleted())
        return it->second;
    auto load = LoadArrayOne(folder, maker);
    loadingArrays_[folder] = load;
    return load;
}

engine::Task<std::optional<std::vector<AddressableWrapper::AssetRef>>> AddressableWrapper::LoadArrayOne(
    std::string folder, Maker maker) {
    ++loadsStarted_;
    co_await engine::NextFrame{};
    std::optional<ArrayHandle> handle = OpenFolder(folder, maker);
    loadingArrays_.erase(folder);
    if (!handle) {
        engine::Log::Error("Failed to load assets in folder " + folder);
        co_return std::nullopt;
    }
    std::vector<AssetRef> out;
    // Collected before the handle is moved into the cache, since its list can't be relied on after
    // the move.
    for (auto& h : handle->assets) out.push_back(h.asset);
    if (auto it = _cacheLoadArray.find(folder); it != _cacheLoadArray.end()) {
        ArrayHandle old = std::move(it->second);
        it->second = std::move(*handle);
        for (auto& h : old.assets) Release(h);
    } else {
        _cacheLoadArray.emplace(folder, std::move(*handle));
    }
    co_return out;
}

namespace {

// Reads one catalog file into an asset; logs why it could not and returns null.
engine::Asset* ReadCatalogFile(const std::filesystem::path& file, const std::string& name,
                               AddressableWrapper::Maker maker) {
    std::string error;
    auto text = engine::AtomicFile::ReadAll(file, &error, kMaxCatalogBytes);
    if (!text) return nullptr;  // a missing catalog: the caller's line says which key
    // Checked on the raw text, before the parser builds anything from it.
    if (!engine::JsonDepthWithin(*text)) {
        engine::Log::ErrorF("Catalog {} could not be read: it is nested more than {} levels deep.", file.string(),
                            engine::kMaxJsonDepth);
        return nullptr;
    }
    try {
        auto json = nlohmann::json::parse(*text);
        // Both the parser and the maker report bad input by throwing, and the catch turns either
        // into a logged null. Make destroys its half-filled asset before it rethrows, so nothing
        // is left over here.
        engine::Asset* asset = maker(json);
        if (asset) asset->name = name;
        return asset;
    } catch (const std::exception& e) {
        engine::Log::ErrorF("Catalog {} could not be read: {}", file.string(), e.what());
        return nullptr;
    }
}

}  // namespace

AddressableWrapper::Handle AddressableWrapper::Open(const std::string& key, Maker maker) {
    // Built-in assets win over a JSON file of the same key. They are marked as not owned, so
    // unloading the key drops the reference and leaves the asset alive.
    if (engine::Resources::Has(key)) return {engine::Resources::LoadAsset(key), false};
    // Keys come from code and content; one that could reach outside the catalog folder is refused.
    if (!engine::DataFolder::IsSafeRelativePath(key)) {
        engine::Log::ErrorF("Catalog key '{}' is not a plain relative name.", key);
        return {};
    }
    // The extension is appended, not replaced, so a key with a dot such as "Audio 1.5" still reads
    // "Audio 1.5.json".
    engine::Asset* asset = ReadCatalogFile(CatalogFolder() / (key + ".json"), key, maker);
    return {asset, true};
}

std::optional<AddressableWrapper::ArrayHandle> AddressableWrapper::OpenFolder(const std::string& folder, Maker maker) {
    if (!engine::DataFolder::IsSafeRelativePath(folder)) {
        engine::Log::ErrorF("Catalog folder '{}' is not a plain relative name.", folder);
        return std::nullopt;
    }
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code forms report a missing folder or a failed step through ec instead of
    // throwing. The loop then ends, and the test after it refuses the partial list. Only files
    // directly in the folder count, not those in subfolders.
    for (auto it = std::filesystem::directory_iterator(CatalogFolder() / folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec || files.empty()) return std::nullopt;
    // Directory order is unspecified, so the sort makes the result repeatable. It compares names
    // as text: "Item 10.json" comes before "Item 2.json".
    std::sort(files.begin(), files.end());
    ArrayHandle handle;
    for (auto& f : files) {
        engine::Asset* asset = ReadCatalogFile(f, folder + "/" + f.stem().string(), maker);
        if (!asset) {
            // One bad file fails the folder, and the assets already made are destroyed here
            // because no cache entry will ever own them.
            for (auto& h : handle.assets) Release(h);
            return std::nullopt;
        }
        handle.assets.push_back({asset, true});
    }
    return handle;
}

void AddressableWrapper::Release(Handle& handle) {
    // Clearing the reference afterwards makes a second release of the same handle do nothing.
    if (handle.owned && handle.asset) engine::Object::DestroyImmediate(handle.asset.get());
    handle.asset = nullptr;
}

// Reached from Make for a type without ReadCatalog. It throws inside ReadCatalogFile's try block,
// so such a request ends as a logged error and a null asset, not as an exception in the caller.
void AddressableWrapper::ThrowNoJsonForm() { throw std::runtime_error("this catalog type has no JSON form"); }

// Only the typed request fails: the asset stays cached under its key, and a later request with the
// right type still gets it.
void AddressableWrapper::LogWrongType(const std::string& key) {
    engine::Log::ErrorF("The asset at {} is not of the asked type.", key);
}

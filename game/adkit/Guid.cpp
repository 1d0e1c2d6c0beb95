#include "game/adkit/Guid.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/storage/KeyValueStore.h"

namespace Tolvo::Ad {

std::string NewGuid() {
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 8) {
        uint64_t v = generator();
        for (size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(v >> (8 * j));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

std::string InstallId() {
    static constexpr const char* kKey = "adkit_install_id";
    auto& store = engine::KeyValueStore::Default();
    std::string id = store.GetString(kKey, "");
    if (id.empty()) {
        id = NewGuid();
        store.SetString(kKey, id);
    }
    return id;
}

}  // namespace Tolvo::Ad

/*
 * Builds a random version 4 UUID as lower-case hex: two 64-bit draws fill sixteen bytes, two of
 * those get their fixed bits, and the bytes are then printed with hyphens.
 */
#include "jovanta/wire/Uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace Jovanta::Server {

std::string NewUuid() {
    // One generator per thread: requests are created on the UI and the network thread alike.
    thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64{seed};
    }()};
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = engine();
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    // The top four bits become 0100, the version, and in byte 8 the top two become 10, the
    // variant: 0xff turns into 0x4f here and into 0xbf there.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give the digit groups 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace Jovanta::Server

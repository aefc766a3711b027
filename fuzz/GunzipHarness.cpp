/*
 * Works out from the input what gunzip should return, then compares the real answer for both the
 * raw bytes and their Base64 form. The expected text comes from the input itself when the harness
 * does the compressing, and from a separate zlib inflate otherwise. An empty expectation means
 * that gunzip must fail with a reason.
 */
#include "GunzipHarness.h"

#include "internal/CryptoSupport.h"
#include "jovanta/connection/GzipUtil.h"

#include <array>
#include <optional>
#include <QByteArray>
#include <span>
#include <string>
#include <vector>
#include <zlib.h>

namespace Jovanta::Fuzz {
namespace {

using Jovanta::Utility::CryptoResult;
using Jovanta::Utility::GzipUtil;
using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kHeaderBytes = 3;
constexpr std::size_t kCapStep = 4;

/// Inflates one gzip stream with zlib alone, reading at most `limit` bytes of output; none when
/// the stream is damaged or ends early.
std::optional<std::string> ReferenceInflate(Bytes stream, std::size_t limit) {
    z_stream z{};
    // 15 is zlib's largest window, and adding 16 makes it accept a gzip header only.
    if (inflateInit2(&z, 15 + 16) != Z_OK) {
        return std::nullopt;
    }
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    std::array<char, 4096> chunk{};
    int status = Z_OK;
    // The limit is tested between chunks, so the output can pass it by up to one chunk of 4096
    // bytes. The caller compares the size with the cap and then expects a failure. Input after the
    // end of the first stream is not read.
    while (status == Z_OK && out.size() <= limit) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        out.append(chunk.data(), chunk.size() - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END && out.size() <= limit) {
        return std::nullopt;
    }
    return out;
}

bool IsUtf8(const std::string& text) {
    return Utility::Internal::IsValidUtf8(
        Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

/// The result must be `expected`, or a failure with a reason when there is none.
bool Gives(const CryptoResult<std::string>& result, const std::optional<std::string>& expected) {
    if (!expected) {
        return !result.ok() && !result.error().empty();
    }
    return result.ok() && result.value() == *expected;
}

// Compared with the expectation, not with the raw result, so each form is judged on its own.
bool SameThroughBase64(Bytes stream, std::size_t cap, const std::optional<std::string>& expected) {
    const QByteArray text = QByteArray(reinterpret_cast<const char*>(stream.data()),
                                       static_cast<qsizetype>(stream.size()))
                                .toBase64();
    return Gives(GzipUtil::UnZipString(std::string_view(text.constData(), text.size()), cap),
                 expected);
}

} // namespace

bool GunzipKeepsItsPromises(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) {
        return true;
    }
    const bool isText = (data[0] & 1) != 0;
    // Bytes 1 and 0 give 256 steps, a cap of 1024 bytes; two zero bytes give a cap of 0, under
    // which only an empty text can succeed.
    const std::size_t cap = (std::size_t{data[1]} << 8 | data[2]) * kCapStep;
    const Bytes rest(data + kHeaderBytes, size - kHeaderBytes);

    std::vector<std::uint8_t> stream;
    std::optional<std::string> expected;
    if (isText) {
        const std::string text(reinterpret_cast<const char*>(rest.data()), rest.size());
        stream = GzipUtil::ZipString(rest);
        // A text that is too long or not UTF-8 leaves `expected` empty, though its compressed
        // stream is intact.
        if (IsUtf8(text) && text.size() <= cap) {
            expected = text;
        }
    } else {
        stream.assign(rest.begin(), rest.end());
        auto inflated = ReferenceInflate(rest, cap);
        if (inflated && inflated->size() <= cap && IsUtf8(*inflated)) {
            expected = std::move(inflated);
        }
    }
    const auto result = GzipUtil::UnZipString(Bytes(stream), cap);
    if (result.ok() && result.value().size() > cap) {
        return false;
    }
    return Gives(result, expected) && SameThroughBase64(Bytes(stream), cap, expected);
}

} // namespace Jovanta::Fuzz

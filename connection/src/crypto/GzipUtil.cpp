/*
 * Compresses bytes or text to a gzip stream and turns such a stream back into UTF-8 text.
 * Compression works in one call on a buffer sized beforehand. Decompression goes chunk by chunk,
 * because the final size is unknown, and stops once the caller's limit would be passed. The text
 * overloads only convert their input and pass it to the span versions; for decompression that
 * means decoding Base64 first.
 */
#include "jovanta/connection/GzipUtil.h"

#include "internal/CryptoSupport.h"

#include <array>
#include <zlib.h>

namespace Jovanta::Utility {

namespace {
constexpr int kGzipWindowBits = 15 + 16; // 15-bit window, gzip header and trailer
constexpr int kBestCompression = 9;
} // namespace

std::vector<std::uint8_t> GzipUtil::ZipString(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, kBestCompression, Z_DEFLATED, kGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        // An empty result means compression could not start: even empty input yields a gzip header
        // and trailer.
        return {};
    }
    // The bound depends on the level and wrapper set by deflateInit2, so it is asked for after
    // that call. It is an upper limit, and the buffer is cut to total_out afterwards.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // deflateBound guarantees room for the whole stream in one call.
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::vector<std::uint8_t> GzipUtil::ZipString(std::string_view rawString) {
    return ZipString(
        std::span(reinterpret_cast<const std::uint8_t*>(rawString.data()), rawString.size()));
}

CryptoResult<std::string> GzipUtil::UnZipString(std::span<const std::uint8_t> zippedBytes,
                                                std::size_t maxOutputBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        return CryptoResult<std::string>::Failure("gzip: cannot start decompression");
    }
    stream.next_in = const_cast<Bytef*>(zippedBytes.data());
    stream.avail_in = static_cast<uInt>(zippedBytes.size());

    std::string text;
    std::array<std::uint8_t, MaximumReadBuffer> chunk{};
    int status = Z_OK;
    // Each pass offers the whole chunk again. Z_OK means there may be more to do; the end of the
    // stream, damage or a lack of progress ends the loop.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Checked before appending, so the text never grows past the limit. With a limit of 100
        // and 90 bytes held, 10 more are accepted and 11 fail.
        if (text.size() + produced > maxOutputBytes) {
            inflateEnd(&stream);
            return CryptoResult<std::string>::Failure("gzip: the text is longer than " +
                                                      std::to_string(maxOutputBytes) + " bytes");
        }
        text.append(reinterpret_cast<const char*>(chunk.data()), produced);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break; // the input ended before the stream did
        }
    }
    inflateEnd(&stream);
    // Only Z_STREAM_END shows that the gzip trailer was reached and its checksum and length
    // matched, so partial text is not returned.
    if (status != Z_STREAM_END) {
        return CryptoResult<std::string>::Failure("gzip: damaged or truncated stream");
    }
    if (!Internal::IsValidUtf8(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
        return CryptoResult<std::string>::Failure("gzip: decompressed data is not UTF-8 text");
    }
    return text;
}

CryptoResult<std::string> GzipUtil::UnZipString(std::string_view compressedString,
                                                std::size_t maxOutputBytes) {
    const auto bytes = Internal::DecodeBase64(compressedString);
    if (!bytes) {
        return CryptoResult<std::string>::Failure("gzip: input is not Base64 text");
    }
    return UnZipString(std::span<const std::uint8_t>(*bytes), maxOutputBytes);
}

} // namespace Jovanta::Utility

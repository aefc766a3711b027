#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/connection/JovantaRegister.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/JsonCodec.h"
#include "PeakMemory.h"
#include "RoleClientFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <zlib.h>

// Picture downloads and API calls against hostile hosts on loopback: each test names the bound
// it checks (hosts contacted, the process's peak memory, time to fail).
namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using Jovanta::Utility::Server::JovantaRegister;
using Reply = HttpTestServer::Reply;

constexpr std::int64_t kMiB = 1024 * 1024;

RecievePartyInfo PartyList(const std::vector<std::string>& pictures) {
    Party party;
    party.partyId = 1;
    for (const auto& picture : pictures) {
        Guest guest;
        guest.picture = picture;
        party.guests.push_back(guest);
    }
    RecievePartyInfo rpi;
    rpi.parties = std::vector<Party>{party};
    return rpi;
}

std::vector<std::string> PresetPaths(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back("/common/preset/p" + std::to_string(i) + ".jpg");
    }
    return paths;
}

/// A moderator client whose image host is `host`, with the given settings.
struct PictureClient {
    PictureClient(HttpTestServer& host, Jovanta::Utility::Server::ConnectionSettings settings)
        : c(std::move(settings)) {
        c.client->changeImgServer("http", host.hostPort().toStdString());
    }
    std::vector<std::string> resolve(const std::vector<std::string>& paths, int limitMs = 60000) {
        const auto result = c.client->ParseImage(PartyList(paths));
        EXPECT_TRUE(WaitFor([&] { return result.isReady(); }, limitMs));
        std::vector<std::string> out;
        if (result.isReady() && result.ok()) {
            for (const auto& guest : result.value().parties->front().guests) {
                out.push_back(guest.picture);
            }
        }
        return out;
    }
    ModeratorClient c;
};

QByteArray Gzip(const QByteArray& data) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, data.size())), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

/// Gzip of `size` zero bytes, made in pieces so the zeros are never held at once.
QByteArray GzipOfZeros(std::int64_t size) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (std::int64_t left = size; left >= 0;) {
        const auto take = static_cast<uInt>(std::min<std::int64_t>(left, zeros.size()));
        left -= take;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = take;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH) {
            break;
        }
    }
    deflateEnd(&stream);
    return out;
}

/// A valid PNG of `width` x `height` one-bit grey pixels, all black: tiny on the wire however
/// many pixels it has, so only its header can tell its cost.
QByteArray BlackPng(quint32 width, quint32 height) {
    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray out;
        const quint32 size = static_cast<quint32>(data.size());
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.append(static_cast<char>(size >> shift));
        }
        const QByteArray body = QByteArray(type, 4) + data;
        out += body;
        const quint32 crc = static_cast<quint32>(crc32(
            0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size())));
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.append(static_cast<char>(crc >> shift));
        }
        return out;
    };
    QByteArray header;
    for (const quint32 value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header.append(static_cast<char>(value >> shift));
        }
    }
    header.append("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, deflate, no filter, no interlace
    const qsizetype row = 1 + (width + 7) / 8;
    z_stream stream{};
    deflateInit(&stream, 9);
    const QByteArray zeros(row * 64, '\0');
    QByteArray idat;
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (quint32 rows = 0; rows < height;) {
        const quint32 take = std::min<quint32>(64, height - rows);
        rows += take;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = static_cast<uInt>(row * take);
        const int flush = rows == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            idat.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat) +
           chunk("IEND", {});
}

QByteArray Jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

QSize SizeOf(const std::string& base64) {
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(base64));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// Bound: hosts contacted. No redirect is followed, to another host, another scheme or another
// store's path on the same host: the picture stays empty and the other place hears nothing.
TEST(HostileHttp, PictureRedirected_NotFollowedAndPictureEmpty) {
    HttpTestServer host;
    HttpTestServer other;
    other.respond = [](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Answer, 200, "other host's picture", 0};
    };
    const QByteArray locations[] = {
        "Location: " + other.base().toUtf8() + "/common/preset/x.jpg\r\n",
        "Location: https://" + other.hostPort().toUtf8() + "/common/preset/x.jpg\r\n",
        "Location: /S2/9/stolen.jpg\r\n",
    };
    for (const int status : {301, 302, 303, 307, 308}) {
        for (const QByteArray& location : locations) {
            SCOPED_TRACE(status);
            SCOPED_TRACE(location.toStdString());
            host.respond = [&](const HttpTestServer::Request& request) {
                if (request.target.startsWith("/S2/")) {
                    return Reply{Reply::Kind::Answer, 200, "another store's picture", 0};
                }
                return Reply{Reply::Kind::Answer, status, "moved", 0, location};
            };
            auto settings = FastSettings();
            PictureClient client(host, settings);
            EXPECT_EQ(client.resolve({"/common/preset/x.jpg"}), std::vector<std::string>{""});
            EXPECT_EQ(other.requests().size(), 0);
            EXPECT_EQ(host.countFor("/S2/9/stolen.jpg"), 0);
        }
    }
}

// Bound: hosts contacted. A 307 or 308 on an API call whose body carries the store password is
// not followed: the body goes to the API host only, and the call yields ERROR.
TEST(HostileHttp, ApiCallWithPasswordRedirected_BodyNeverSentElsewhere) {
    for (const int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        HttpTestServer api;
        HttpTestServer other;
        api.respond = [&](const HttpTestServer::Request&) {
            return Reply{Reply::Kind::Answer, status, "{}", 0,
                         "Location: " + other.base().toUtf8() + "/getGuestInfo\r\n"};
        };
        RoleClient<JovantaRegister> c;
        c.client->changeApiServer("http", api.hostPort().toStdString());
        const auto result = c.client->GetGuestInfo("S1", "secret-pw", 12, 4);
        ASSERT_TRUE(WaitFor([&] { return result.isReady(); }));
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(static_cast<int>(result.value().result), 9);
        EXPECT_EQ(api.requests().size(), 1);
        EXPECT_EQ(other.requests().size(), 0);
    }
}

// Bound: peak memory. Three pictures of 100 MB without a length are cut at the 16 MiB cap as
// they stream in: the peak stays near three caps, not three bodies.
TEST(HostileHttp, ChunkedPicturesOf100MB_CutAtTheCapWhileStreaming) {
    HttpTestServer host;
    host.respond = [](const HttpTestServer::Request&) {
        Reply reply{Reply::Kind::Stream, 200, QByteArray(64 * 1024, 'c'), 0};
        reply.streamBytes = 100 * 1000 * 1000;
        return reply;
    };
    PictureClient client(host, FastSettings());
    PeakMemory peak;
    EXPECT_EQ(client.resolve(PresetPaths(3)), std::vector<std::string>(3, ""));
    EXPECT_LT(peak.rise(), 3 * 17 * kMiB + 64 * kMiB);
}

// Bound: peak memory. Thirty pictures of 16 MB with the downloads and the cache sharing a
// budget of 48 MiB: the peak follows the budget, not the thirty pictures; what did not fit is
// empty, what fit is whole.
TEST(HostileHttp, ThirtyPicturesOf16MB_DownloadsAndCacheWithinTheBudget) {
    HttpTestServer host;
    const QByteArray body(16 * 1000 * 1000, 'b');
    host.respond = [](const HttpTestServer::Request&) {
        // Written as the client reads, so the host holds little of the thirty bodies itself.
        Reply reply{Reply::Kind::Stream, 200, QByteArray(64 * 1000, 'b'), 0};
        reply.streamBytes = 16 * 1000 * 1000;
        return reply;
    };
    auto settings = FastSettings();
    settings.restApiTimeout = std::chrono::milliseconds(5000);
    settings.maxPictureMemoryBytes = 48 * kMiB;
    PictureClient client(host, settings);
    PeakMemory peak;
    const auto pictures = client.resolve(PresetPaths(30), 120000);
    ASSERT_EQ(pictures.size(), 30u);
    int kept = 0;
    for (const auto& picture : pictures) {
        if (!picture.empty()) {
            ++kept;
            EXPECT_EQ(picture.size(), static_cast<std::size_t>(body.toBase64().size()));
        }
    }
    EXPECT_GE(kept, 1);
    EXPECT_LE(kept * body.toBase64().size(), 48 * kMiB);
    // Without the budget the thirty bodies alone would be 480 MB at once.
    EXPECT_LT(peak.rise(), 2 * 48 * kMiB + 128 * kMiB);
}

// Where the screens need only a thumbnail, only a thumbnail is kept: a 2000 x 1500 photo is
// held as a picture whose shorter side is the thumbnail side.
TEST(HostileHttp, ThumbnailSideSet_PhotosKeptSmall) {
    HttpTestServer host;
    const QByteArray photo = Jpeg(2000, 1500);
    host.respond = [&](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Answer, 200, photo, 0};
    };
    auto settings = FastSettings();
    settings.pictureThumbnailSide = 192;
    PictureClient client(host, settings);
    const auto pictures = client.resolve(PresetPaths(4));
    ASSERT_EQ(pictures.size(), 4u);
    for (const auto& picture : pictures) {
        EXPECT_EQ(SizeOf(picture), QSize(256, 192));
        EXPECT_LT(picture.size(), photo.toBase64().size() / 4);
    }
}

// Bound: time to fail. A picture of 30000 x 30000 pixels is refused from its header, at once;
// one within the bound is kept. The big one is only 110 KB on the wire.
TEST(HostileHttp, PictureOfNineHundredMegapixels_RefusedFromItsHeader) {
    HttpTestServer host;
    const QByteArray huge = BlackPng(30000, 30000);
    const QByteArray fine = BlackPng(4000, 3000);
    host.respond = [&](const HttpTestServer::Request& request) {
        return Reply{Reply::Kind::Answer, 200, request.target.contains("huge") ? huge : fine, 0};
    };
    auto settings = FastSettings();
    settings.pictureThumbnailSide = 192;
    PictureClient client(host, settings);
    QElapsedTimer clock;
    clock.start();
    const auto pictures =
        client.resolve({"/common/preset/huge.png", "/common/preset/fine.png"}, 60000);
    EXPECT_LT(clock.elapsed(), 8000);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0], "");
    EXPECT_EQ(SizeOf(pictures[1]), QSize(256, 192));
}

// A body whose content coding cannot be decoded is a failed download, never the picture; a
// compressed body that grows past the cap is cut like any other. A sound gzip body is decoded.
TEST(HostileHttp, ContentCodingBrokenOrBomb_FailedDownload) {
    HttpTestServer host;
    const QByteArray bomb = GzipOfZeros(300LL * 1000 * 1000);
    const QByteArray good = Gzip("a small picture");
    host.respond = [&](const HttpTestServer::Request& request) {
        const QByteArray gzip = "Content-Encoding: gzip\r\n";
        if (request.target.contains("broken")) {
            return Reply{Reply::Kind::Answer, 200, QByteArray(5000, 'x'), 0, gzip};
        }
        if (request.target.contains("bomb")) {
            return Reply{Reply::Kind::Answer, 200, bomb, 0, gzip};
        }
        return Reply{Reply::Kind::Answer, 200, good, 0, gzip};
    };
    PictureClient client(host, FastSettings());
    PeakMemory peak;
    const auto pictures = client.resolve(
        {"/common/preset/broken.jpg", "/common/preset/bomb.jpg", "/common/preset/good.jpg"});
    EXPECT_EQ(pictures, (std::vector<std::string>{
                            "", "", QByteArray("a small picture").toBase64().toStdString()}));
    EXPECT_LT(peak.rise(), 96 * kMiB);
}

} // namespace

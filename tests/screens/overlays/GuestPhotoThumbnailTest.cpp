#include "internal/GuestPhotoCache.h"
#include "OffscreenApplication.h"
#include "PictureBytesHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Jovanta::Presenter::Internal::GuestPhotoCache;

// Image plugins may draw text, which needs the application object.
testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new Jovanta::Testing::OffscreenApplication);

std::string Base64Of(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toBase64().toStdString();
}

/// A picture whose middle is red and whose ends are blue along its longer side, so a thumbnail
/// that is not cut from the middle shows blue at its centre.
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const bool wide = width >= height;
    const int length = wide ? width : height;
    for (int at = length / 4; at < length - length / 4; ++at) {
        for (int across = 0; across < (wide ? height : width); ++across) {
            image.setPixel(wide ? at : across, wide ? across : at, qRgb(255, 0, 0));
        }
    }
    return image;
}

TEST(GuestPhotoThumbnail, AnyShape_AtMostTheThumbnailSide_CutFromTheMiddle) {
    constexpr int kSide = GuestPhotoCache::kThumbnailSide;
    struct Case {
        int width, height;
        const char* format;
        QSize expected;
    };
    const Case cases[] = {
        {40, 40, "PNG", {40, 40}}, // small pictures stay as they are
        {kSide, kSide, "PNG", {kSide, kSide}},
        {400, 300, "JPEG", {kSide, kSide}}, // both sides larger: scaled, then the middle square
        {300, 400, "PNG", {kSide, kSide}},
        {50, 600, "PNG", {50, 50}}, // one side larger: the middle square, not the strip
        {600, 50, "BMP", {50, 50}},
        {1, 5000, "PNG", {1, 1}},
        {kSide, 1000, "JPEG", {kSide, kSide}},
    };
    for (const Case& c : cases) {
        const QImage thumbnail =
            GuestPhotoCache::DecodeThumbnail(Base64Of(Picture(c.width, c.height), c.format));
        ASSERT_FALSE(thumbnail.isNull()) << c.width << "x" << c.height;
        EXPECT_EQ(thumbnail.size(), c.expected) << c.width << "x" << c.height;
        const QColor centre = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
        EXPECT_GT(centre.red(), 200) << c.width << "x" << c.height;
        EXPECT_LT(centre.blue(), 60) << c.width << "x" << c.height;
    }
}

TEST(GuestPhotoThumbnail, NotAnImage_Null) {
    for (const std::string text : {"", "PGh0bWw+NTAyPC9odG1sPg==", "not base64 at all"}) {
        EXPECT_TRUE(GuestPhotoCache::DecodeThumbnail(text).isNull()) << text;
    }
}

// Keeps the picture-bytes harness building and passing its seeds with any compiler; the fuzzer
// itself needs clang (the fuzz preset).
TEST(PictureBytesSeeds, EverySeed_DecodesSafely) {
    std::vector<std::string> failing;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(JOVANTA_PICTURE_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        ++seeds;
        if (!Jovanta::Fuzz::PictureBytesDecodeSafely(bytes.data(), bytes.size())) {
            failing.push_back(entry.path().filename().string());
        }
    }
    EXPECT_GT(seeds, 0);
    EXPECT_EQ(failing, std::vector<std::string>{});
}

} // namespace

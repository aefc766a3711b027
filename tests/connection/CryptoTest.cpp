/*
 * Checks the layers of an encrypted payload one by one and then together: gzip for the text,
 * AES-256-CBC with PKCS #7 padding, and RSA with OAEP. A payload is an RSA block holding the
 * 32-byte AES key and the 16-byte IV, followed by the encrypted gzip stream. Besides round trips,
 * payloads are exchanged with the openssl tool in both directions, which shows mistakes that our
 * two halves would share. Damaged, oversized or absent input must give a failed result, with some
 * log texts read through LogCapture.
 */
#include "jovanta/connection/AESCrypto.h"
#include "jovanta/connection/GzipUtil.h"
#include "jovanta/connection/RSA.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>

using namespace Jovanta::Utility;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const QByteArray& data) {
    return Bytes(data.begin(), data.end());
}
// Copies the bytes, so the result stays valid after the span's owner is gone.
QByteArray ToQt(std::span<const std::uint8_t> data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()),
                      static_cast<qsizetype>(data.size()));
}

// A fixed seed gives the same bytes in each run, so a test that depends on how a key happens to
// decrypt cannot pass on one run and fail on the next. Callers use different seeds where the
// values must differ.
Bytes RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 engine(seed);
    Bytes out(n);
    for (auto& b : out) {
        b = static_cast<std::uint8_t>(engine());
    }
    return out;
}

// Takes several bytes per character in UTF-8, so code that mixed up characters and bytes would
// damage it.
const std::string kJapanese = "全員参加　クイズ王決定戦！ 新郎新婦のお二人に拍手を";

/// Captures warnings so the fixed log texts can be checked.
class LogCapture {
public:
    // The lines are static and shared, so each capture starts by emptying them. Only one should
    // live at a time: a second would wipe what the first had collected.
    LogCapture() {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::Handle);
    }
    // Without this, Handle would stay installed and swallow the messages of later tests.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    bool Contains(const QString& text) const {
        for (const auto& line : s_lines) {
            if (line.contains(text)) {
                return true;
            }
        }
        return false;
    }

private:
    // Static because Qt takes a plain function pointer, which cannot carry an object. It keeps
    // messages of each type, not only warnings, and does not pass them on, so they are missing
    // from the test output while a capture lives.
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        s_lines.push_back(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

} // namespace

TEST(GzipUtil_RoundTrip, TextsOfEverySize_ComeBackUnchanged) {
    const std::string large(100'000, 'x');
    for (const std::string& text : {std::string("abc"), std::string(), kJapanese, large}) {
        const auto zipped = GzipUtil::ZipString(text);
        // The header takes at least 10 bytes and the trailer 8, so the bound of 18 holds even for
        // the empty text. It is an ASSERT because the next lines index into the result.
        ASSERT_GE(zipped.size(), 18u) << "a gzip stream has a header and a trailer";
        EXPECT_EQ(zipped[0], 0x1f);
        EXPECT_EQ(zipped[1], 0x8b);
        const auto back = GzipUtil::UnZipString(std::span<const std::uint8_t>(zipped));
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), text);
    }
}

TEST(GzipUtil_UnZipString, Base64Form_DecodesTheSameStream) {
    const auto zipped = GzipUtil::ZipString(std::string_view("abc"));
    const QByteArray base64 = ToQt(zipped).toBase64();
    // A string_view is read as base64, while a byte span is read as the raw stream, so the
    // argument's type decides how the input is taken.
    const auto back = GzipUtil::UnZipString(std::string_view(base64.constData(), base64.size()));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), "abc");
}

TEST(GzipUtil_UnZipString, DamagedInput_FailsWithReason) {
    auto zipped = GzipUtil::ZipString(kJapanese);
    auto truncated = zipped;
    truncated.resize(truncated.size() / 2);
    auto corrupted = zipped;
    // The trailer is four bytes of CRC followed by four of length, so the fifth byte from the end
    // is the last one of the CRC. The text itself still unpacks, and only the checksum can reveal
    // the damage.
    corrupted[corrupted.size() - 5] ^= 0xff; // CRC or length trailer
    const Bytes notGzip = {'h', 'e', 'l', 'l', 'o'};
    // A sound gzip stream whose text is not valid UTF-8, since the byte ff never occurs there. The
    // refusal must therefore come from a check of the unpacked text.
    const auto latin1 = GzipUtil::ZipString(std::string_view("\xff\xfe caf\xe9"));

    for (const Bytes& input : {truncated, corrupted, notGzip, Bytes{}, latin1}) {
        const auto result = GzipUtil::UnZipString(std::span<const std::uint8_t>(input));
        EXPECT_FALSE(result.ok());
    }
    EXPECT_FALSE(GzipUtil::UnZipString(std::string_view("not base64 !!")).ok());
}

// A few kilobytes can unpack to gigabytes: the output stops at its cap, with a clear failure.
TEST(GzipUtil_UnZipString, OutputCap_LongerTextFailsWithoutGrowingPastIt) {
    const std::string zeros(1'000'000, '0');
    const auto zipped = GzipUtil::ZipString(zeros);
    ASSERT_LT(zipped.size(), 10'000u);
    // The cap is inclusive: a million characters pass with a cap of 1,000,000 and fail with
    // 999,999. The packed size, below 10,000 bytes, gives no hint of this, so the limit has to act
    // on the output.
    const std::pair<std::size_t, bool> cases[] = {
        {1'000'000, true}, {999'999, false}, {2048, false}, {10'000'000, true}};
    for (const auto& [cap, ok] : cases) {
        const auto back = GzipUtil::UnZipString(std::span<const std::uint8_t>(zipped), cap);
        EXPECT_EQ(back.ok(), ok) << cap;
        if (!ok) {
            EXPECT_EQ(back.error(),
                      "gzip: the text is longer than " + std::to_string(cap) + " bytes");
        }
    }
    // The default cap is far above every real payload and far below the memory of a tablet.
    const std::string bomb(GzipUtil::DefaultMaxOutputBytes + 1, '0');
    const auto bombZipped = GzipUtil::ZipString(bomb);
    EXPECT_FALSE(GzipUtil::UnZipString(std::span<const std::uint8_t>(bombZipped)).ok());
}

TEST(AESCrypto_RoundTrip, TextAndBinary_ComeBackUnchanged) {
    const Bytes key = RandomBytes(32, 1);
    const Bytes iv = RandomBytes(16, 2);
    // The 16-byte text fills a block exactly, and PKCS #7 then adds a whole block of padding,
    // giving 32 bytes; the single "a" grows to 16.
    for (const std::string& text : {std::string("a"), kJapanese, std::string(16, 'b')}) {
        const auto encrypted = AESCrypto::Encrypt(text, key, iv);
        ASSERT_TRUE(encrypted.ok()) << encrypted.error();
        EXPECT_EQ(encrypted.value().size() % 16, 0u);
        EXPECT_GT(encrypted.value().size(), text.size()) << "PKCS #7 always pads";
        const auto decrypted =
            AESCrypto::Decrypt(std::span<const std::uint8_t>(encrypted.value()), key, iv);
        ASSERT_TRUE(decrypted.ok()) << decrypted.error();
        EXPECT_EQ(decrypted.value(), text);
    }
    // Random bytes are hardly ever valid text, so the raw pair must pass them through without a
    // UTF-8 check. 1000 is also no multiple of 16, so padding has to be added and removed.
    const Bytes binary = RandomBytes(1000, 3);
    const auto encrypted = AESCrypto::RawEncrypt(std::span<const std::uint8_t>(binary), key, iv);
    ASSERT_TRUE(encrypted.ok());
    const auto back =
        AESCrypto::RawDecrypt(std::span<const std::uint8_t>(encrypted.value()), key, iv);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), binary);
}

TEST(AESCrypto_Parameters, WrongKeyOrIvLength_Fails) {
    // Two whole blocks, so that decryption has no reason to refuse the data for its length.
    const Bytes data = RandomBytes(32, 4);
    struct Case {
        std::size_t keyLength;
        std::size_t ivLength;
    };
    // A 16-byte key would be valid for AES-128 but is refused too: only 32 bytes with a 16-byte IV
    // are accepted. A wrong length is not cut or filled up.
    for (const Case c : {Case{16, 16}, Case{31, 16}, Case{33, 16}, Case{0, 16}, Case{32, 8},
                         Case{32, 0}, Case{32, 17}}) {
        const Bytes key = RandomBytes(c.keyLength, 5);
        const Bytes iv = RandomBytes(c.ivLength, 6);
        EXPECT_FALSE(AESCrypto::RawEncrypt(std::span<const std::uint8_t>(data), key, iv).ok())
            << c.keyLength << "/" << c.ivLength;
        EXPECT_FALSE(AESCrypto::RawDecrypt(std::span<const std::uint8_t>(data), key, iv).ok())
            << c.keyLength << "/" << c.ivLength;
    }
}

TEST(AESCrypto_Decrypt, BadPaddingOrWrongKey_FailsInsteadOfGarbage) {
    const Bytes key = RandomBytes(32, 7);
    const Bytes iv = RandomBytes(16, 8);
    const auto encrypted = AESCrypto::Encrypt(kJapanese, key, iv);
    ASSERT_TRUE(encrypted.ok());

    const Bytes otherKey = RandomBytes(32, 9);
    auto tampered = encrypted.value();
    // In CBC a change to the last ciphertext block scrambles its whole plaintext, and with it the
    // padding. Wrong padding can look valid by chance, here as with the other key, but the fixed
    // seeds make the outcome the same in each run.
    tampered.back() ^= 0x01;
    const Bytes notBlocks = {1, 2, 3};

    EXPECT_FALSE(AESCrypto::Decrypt(std::span<const std::uint8_t>(tampered), key, iv).ok());
    EXPECT_FALSE(AESCrypto::Decrypt(std::span<const std::uint8_t>(notBlocks), key, iv).ok());
    EXPECT_FALSE(
        AESCrypto::Decrypt(std::span<const std::uint8_t>(encrypted.value()), otherKey, iv).ok());
}

TEST(AESCrypto_Absent, EmptyOrAbsentInput_LogsTheWarningAndFails) {
    const Bytes key = RandomBytes(32, 10);
    const Bytes iv = RandomBytes(16, 11);
    // Lines pile up over the whole test. The three expected texts differ, so each check still
    // stands for its own message.
    LogCapture log;
    EXPECT_FALSE(AESCrypto::Encrypt(std::string_view(), key, iv).ok());
    EXPECT_TRUE(log.Contains("暗号化対象の文字列がnullです"));
    EXPECT_FALSE(AESCrypto::Encrypt(std::nullopt, key, iv).ok());
    EXPECT_FALSE(AESCrypto::RawEncrypt(std::nullopt, key, iv).ok());
    EXPECT_TRUE(log.Contains("暗号化対象のバイナリがnullです"));
    EXPECT_FALSE(AESCrypto::Decrypt(std::nullopt, key, iv).ok());
    EXPECT_TRUE(log.Contains("複合化対象のバイナリがnullです"));
}

namespace {

/// An RSA key pair made by the openssl tool, in the forms the payload settings use.
struct KeyPair {
    QString pemPath;
    QString publicPemPath;
    std::string publicBase64;  // SubjectPublicKeyInfo DER
    std::string privateBase64; // PKCS #1 RSAPrivateKey DER
};

// The parameter is the RSA key size in bits. Each test gets a new key pair in a temporary
// directory that is removed together with the fixture.
class PayloadTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("openssl").isEmpty()) {
            // Returns from SetUp, and the test body is then not run, so a machine without the tool
            // reports a skip rather than a failure.
            GTEST_SKIP() << "the openssl tool is not installed";
        }
        ASSERT_TRUE(m_dir.isValid());
        m_keys = MakeKeys(GetParam());
    }

    // Runs the tool with `input` on its stdin and returns its stdout. The checks are EXPECTs
    // because an ASSERT cannot be used in a function that returns a value; after a failure the
    // caller therefore goes on with whatever was printed.
    QByteArray Run(const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.start("openssl", arguments);
        EXPECT_TRUE(process.waitForStarted(10'000));
        process.write(input);
        // The tool reads stdin up to its end, so without closing the channel it would wait for
        // more and run into the timeout.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30'000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    KeyPair MakeKeys(int bits) {
        KeyPair keys;
        keys.pemPath = Path("key.pem");
        keys.publicPemPath = Path("pub.pem");
        Run({"genrsa", "-out", keys.pemPath, QString::number(bits)});
        Run({"rsa", "-in", keys.pemPath, "-pubout", "-out", keys.publicPemPath});
        keys.publicBase64 = Run({"rsa", "-in", keys.pemPath, "-pubout", "-outform", "DER"})
                                .toBase64()
                                .toStdString();
        // -traditional asks for the PKCS #1 form, as the tool may otherwise write PKCS #8, which
        // wraps the key in another structure.
        keys.privateBase64 = Run({"rsa", "-in", keys.pemPath, "-traditional", "-outform", "DER"})
                                 .toBase64()
                                 .toStdString();
        return keys;
    }

    QTemporaryDir m_dir;
    KeyPair m_keys;
};

} // namespace

TEST_P(PayloadTest, OwnRoundTrip_GivesBackTheTextWithFreshKeys) {
    RSA rsa(m_keys.publicBase64, m_keys.privateBase64);
    // The RSA block is as long as the key's modulus: 128 bytes for 1024 bits, 256 for 2048.
    const int modulus = GetParam() / 8;
    EXPECT_EQ(rsa.EncryptedBytes(), modulus);
    // The empty text works here although AESCrypto::Encrypt refuses an empty string, because what
    // gets encrypted is its gzip stream, which is never empty.
    for (const std::string& text : {std::string(), kJapanese, std::string(5000, 'q')}) {
        const auto first = rsa.ApiDataEncrypt(text);
        const auto second = rsa.ApiDataEncrypt(text);
        ASSERT_TRUE(first.ok()) << first.error();
        ASSERT_TRUE(second.ok()) << second.error();
        // The same text must give different payloads, as the AES key and IV are made anew for each
        // call.
        EXPECT_NE(first.value(), second.value());
        EXPECT_EQ((first.value().size() - modulus) % 16, 0u);
        const auto back = rsa.ApiDataDecrypt(first.value());
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), text);
    }
}

TEST_P(PayloadTest, OurPayload_IsReadByTheOpensslTool) {
    RSA rsa(m_keys.publicBase64, m_keys.privateBase64);
    const auto payload = rsa.ApiDataEncrypt(kJapanese);
    ASSERT_TRUE(payload.ok()) << payload.error();
    const int modulus = GetParam() / 8;
    const QByteArray bytes = ToQt(payload.value());

    // Everything before `modulus` is the RSA block and everything after it the AES body. Both hash
    // options must be SHA-1, or the tool cannot undo the OAEP padding.
    const QByteArray session =
        Run({"pkeyutl", "-decrypt", "-inkey", m_keys.pemPath, "-pkeyopt", "rsa_padding_mode:oaep",
             "-pkeyopt", "rsa_oaep_md:sha1", "-pkeyopt", "rsa_mgf1_md:sha1"},
            bytes.left(modulus));
    // 48 bytes are the 32 of the AES key followed by the 16 of the IV, which is how the slices
    // below cut them. The tool takes both as hex.
    ASSERT_EQ(session.size(), 48);
    const QByteArray zipped =
        Run({"enc", "-d", "-aes-256-cbc", "-K", QString::fromLatin1(session.left(32).toHex()),
             "-iv", QString::fromLatin1(session.mid(32).toHex())},
            bytes.mid(modulus));
    const auto text = GzipUtil::UnZipString(std::span(
        reinterpret_cast<const std::uint8_t*>(zipped.constData()), std::size_t(zipped.size())));
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(text.value(), kJapanese);
}

TEST_P(PayloadTest, OpensslToolPayload_IsReadByUs) {
    // The reverse direction: the test chooses the key and IV, and the tool does both encryptions.
    const Bytes session = RandomBytes(48, 12);
    const QByteArray sessionQt = ToQt(session);
    const QByteArray keyBlock = Run(
        {"pkeyutl", "-encrypt", "-pubin", "-inkey", m_keys.publicPemPath, "-pkeyopt",
         "rsa_padding_mode:oaep", "-pkeyopt", "rsa_oaep_md:sha1", "-pkeyopt", "rsa_mgf1_md:sha1"},
        sessionQt);
    const auto zipped = GzipUtil::ZipString(kJapanese);
    const QByteArray body =
        Run({"enc", "-aes-256-cbc", "-K", QString::fromLatin1(sessionQt.left(32).toHex()), "-iv",
             QString::fromLatin1(sessionQt.mid(32).toHex())},
            ToQt(zipped));

    RSA rsa(m_keys.publicBase64, m_keys.privateBase64);
    // The two parts are joined without a length field, so the reader has to find the border from
    // the size of its own key.
    const Bytes payload = ToBytes(keyBlock + body);
    const auto text = rsa.ApiDataDecrypt(payload);
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(text.value(), kJapanese);
}

TEST_P(PayloadTest, TextOverTheCap_FailsCleanly) {
    RSA sender(m_keys.publicBase64, m_keys.privateBase64);
    const auto payload = sender.ApiDataEncrypt(std::string(100'000, 'x'));
    ASSERT_TRUE(payload.ok()) << payload.error();
    // The third argument caps the unpacked text. The same payload of 100,000 characters fails at
    // 50,000 and passes at exactly 100,000, and the gzip message comes through unchanged.
    RSA small(m_keys.publicBase64, m_keys.privateBase64, 50'000);
    const auto refused = small.ApiDataDecrypt(payload.value());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "gzip: the text is longer than 50000 bytes");
    RSA roomy(m_keys.publicBase64, m_keys.privateBase64, 100'000);
    EXPECT_TRUE(roomy.ApiDataDecrypt(payload.value()).ok());
}

TEST_P(PayloadTest, DamagedPayload_Fails) {
    RSA rsa(m_keys.publicBase64, m_keys.privateBase64);
    const auto payload = rsa.ApiDataEncrypt(kJapanese);
    ASSERT_TRUE(payload.ok());
    const std::size_t modulus = std::size_t(GetParam() / 8);

    // One byte less than the RSA block, for example 127 for a 1024-bit key, so not even the AES
    // key can be recovered.
    Bytes shortPayload(payload.value().begin(), payload.value().begin() + modulus - 1);
    Bytes badKeyBlock = payload.value();
    badKeyBlock[3] ^= 0x40;
    Bytes badBody = payload.value();
    // Hits the first AES block, whose plaintext starts with the gzip header. The padding sits in
    // the last block, so a padding check alone would not notice.
    badBody[modulus + 2] ^= 0x40;
    // A complete RSA block with no body at all, so the key and IV are fine but there is nothing to
    // decrypt.
    Bytes blockOnly(payload.value().begin(), payload.value().begin() + modulus);
    for (const Bytes& damaged : {shortPayload, badKeyBlock, badBody, blockOnly}) {
        EXPECT_FALSE(rsa.ApiDataDecrypt(damaged).ok());
    }
}

INSTANTIATE_TEST_SUITE_P(KeySizes, PayloadTest, ::testing::Values(1024, 2048));

// OAEP with SHA-1 leaves 22 bytes of a 512-bit block: too few for the AES key and IV.
using SmallKeyTest = PayloadTest;
TEST_P(SmallKeyTest, KeyBlockTooSmall_IsAClearFailureNotATruncatedKey) {
    RSA rsa(m_keys.publicBase64, m_keys.privateBase64);
    // Of these 64 bytes OAEP takes two SHA-1 hashes of 20 and 2 more, which leaves 64 - 40 - 2 =
    // 22, while the key and IV need 48.
    EXPECT_EQ(rsa.EncryptedBytes(), 64);
    const auto refused = rsa.ApiDataEncrypt("abc");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("512-bit"), std::string::npos) << refused.error();
}
// The alias gives the test a suite name of its own, so 512 reaches only this test and not the
// round trips, which need larger keys.
INSTANTIATE_TEST_SUITE_P(KeySizes, SmallKeyTest, ::testing::Values(512));

TEST(RSA_Keys, PrivateKeyOfWrongShape_IsRefusedWithTheFormatMessage) {
    LogCapture log;
    const QByteArray notASequence = QByteArray::fromHex("0201000201");
    // A constructor returns no result, so an unusable key has to show in the later call, as a
    // failed result, and in the log.
    RSA wrongLead("", notASequence.toBase64().toStdString());
    EXPECT_FALSE(wrongLead.ApiDataDecrypt(Bytes(128, 1)).ok());
    EXPECT_TRUE(log.Contains("Wrong RSA private key format: Cannot determine endian type"));

    const QByteArray wrongVersion = QByteArray::fromHex("3082000402010100");
    RSA badVersion("", wrongVersion.toBase64().toStdString());
    EXPECT_FALSE(badVersion.ApiDataDecrypt(Bytes(128, 1)).ok());

    RSA notBase64("%%%", "%%%");
    // A size of 0 tells that no public key could be read.
    EXPECT_EQ(notBase64.EncryptedBytes(), 0);
    EXPECT_FALSE(notBase64.ApiDataEncrypt("abc").ok());
}

/*
 * Drives the WebSocket client through scripted byte streams from a raw server and compares what it
 * hands on, answers and closes with. Most tests build a Session, which wires the client's
 * callbacks to plain counters and vectors, opens the connection and is then queried. Server and
 * client share the test thread, so neither makes progress unless Qt events run; that is why sends
 * and checks go through qWaitFor or processEvents. The table functions each return ConformanceCase
 * rows, AllCases joins them, and one parameterized test plays every row. The handshake, masking,
 * failure and bounds tests stand apart because they need their own server answers, limits or
 * timing.
 */
#include "internal/WebSocketClient.h"

#include "PeakMemory.h"
#include "RawWsServer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The WebSocket client played against a test server that writes every byte itself: a
// conformance table in the categories of the public client test suites, then the bounds the
// client keeps against a hostile server (time, send backlog, memory).
namespace {

using namespace std::chrono_literals;
using Jovanta::Testing::PeakMemory;
using Jovanta::Testing::RawWsServer;
using Jovanta::Utility::Server::Internal::WebSocketClient;

// Upper bound for a single wait, in milliseconds. The waits end as soon as their condition holds,
// so a passing test does not spend this time.
constexpr int kWaitMs = 10000;

// Builds a server close frame whose payload is the code in network byte order followed by the
// reason. Code 1000 is 0x03E8, so the payload starts with the bytes 03 E8. The code is not checked
// here, which lets the table send invalid ones such as 0 or 65535.
QByteArray Close(int code, const QByteArray& reason = {}) {
    QByteArray payload;
    payload.append(static_cast<char>(code >> 8));
    payload.append(static_cast<char>(code & 0xFF));
    return RawWsServer::Frame(0x8, true, payload + reason);
}

// Replaces the byte that holds FIN, the RSV bits and the opcode, leaving length and payload alone.
// The frame is taken by value, so the caller's copy stays usable; it must not be empty.
QByteArray WithFirstByte(QByteArray frame, unsigned char first) {
    frame[0] = static_cast<char>(first);
    return frame;
}

// Reads the code back from a close payload. The casts to unsigned char matter where char is
// signed: without them the E8 of 1000 would be sign-extended and spoil the result. A payload too
// short for a code gives 1005, the value RFC 6455 reserves for "no code present".
int CodeOf(const QByteArray& payload) {
    return payload.size() >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) |
                                     static_cast<unsigned char>(payload[1])
                               : 1005;
}

/// One client connected to one raw server on the test thread, recording what it hands on.
struct Session {
    // The callbacks are installed before open() so that no event of the connection can be missed.
    // By the time this body runs, all the members the lambdas write to have been initialized.
    explicit Session(WebSocketClient::Limits limits = {}) : client(limits, nullptr) {
        WebSocketClient::Callbacks callbacks;
        callbacks.onConnected = [this] {
            connected = true;
        };
        // Counted rather than flagged, so that tests can require exactly one end and notice a
        // second report.
        callbacks.onDisconnected = [this] {
            ++ended;
        };
        callbacks.onError = [this](const QString& text) {
            errors.push_back(text);
        };
        callbacks.onText = [this](const std::string& text) {
            texts.push_back(text);
        };
        callbacks.onPong = [this] {
            ++pongs;
        };
        callbacks.onDropped = [this](std::uint64_t bytes) {
            dropped.push_back(bytes);
        };
        client.setCallbacks(std::move(callbacks));
        client.open(QUrl(QStringLiteral("ws://%1/chat?x=1").arg(server.hostPort())));
    }
    // Returns false as soon as the connection ends without opening, instead of sitting out the
    // whole wait. The last condition is needed because the wait also succeeds on an end.
    bool waitOpen() {
        return QTest::qWaitFor([&] { return connected || ended > 0; }, kWaitMs) && connected;
    }
    /// Writes `bytes` in pieces of `piece` bytes, letting the client read between them; waits
    /// first while the server still holds much unsent, so the test's own side stays small.
    void send(const QByteArray& bytes, qsizetype piece = 0) {
        // A client that stopped reading is what some cases check, so an unmet wait is no failure.
        static_cast<void>(
            QTest::qWaitFor([&] { return server.bytesToWrite() < 1024 * 1024; }, kWaitMs));
        // Zero, the default, means one single write. Any positive value takes the loop below.
        if (piece <= 0) {
            server.sendRaw(bytes);
            return;
        }
        // The last piece may be shorter, since mid() stops at the end of the array. Running the
        // events after each piece lets the client see a partial frame, which is what the cases
        // with a piece size are about.
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            server.sendRaw(bytes.mid(at, piece));
            QCoreApplication::processEvents();
        }
    }
    // Collects copies of the client's frames with this opcode, in the order the server recorded
    // them. The result is a snapshot, so a wait condition has to call it again each time.
    std::vector<RawWsServer::ClientFrame> framesOf(int opcode) const {
        std::vector<RawWsServer::ClientFrame> out;
        for (const auto& frame : server.clientFrames()) {
            if (frame.opcode == opcode) {
                out.push_back(frame);
            }
        }
        return out;
    }
    // Gives the code of the first close frame the client sent. An empty optional means no close
    // frame has arrived yet, while 1005 means one arrived without a code; tests wait on the
    // former.
    std::optional<int> closeSent() const {
        const auto closes = framesOf(0x8);
        return closes.empty() ? std::nullopt : std::optional<int>(CodeOf(closes.front().payload));
    }

    // Declared before the client, so the server is built first and outlives it on destruction.
    RawWsServer server;
    WebSocketClient client;
    bool connected = false;
    int ended = 0;
    std::vector<QString> errors;
    std::vector<std::string> texts;
    int pongs = 0;
    std::vector<std::uint64_t> dropped;
};

/// How a case ends: the server closes normally and the client answers 1000 having handed on
/// `texts`, or the client fails the connection with `failCode` in a close frame it sends.
struct ConformanceCase {
    // Written out so that the cases giving only their first fields stay quiet under -Wextra.
    ConformanceCase(std::string category, std::string name, QByteArray script,
                    std::vector<std::string> texts = {}, int failCode = 0,
                    std::vector<QByteArray> pongs = {}, qsizetype piece = 0,
                    std::uint64_t limit = 64 * 1024 * 1024, std::vector<std::uint64_t> dropped = {})
        : category(std::move(category)), name(std::move(name)), script(std::move(script)),
          texts(std::move(texts)), failCode(failCode), pongs(std::move(pongs)), piece(piece),
          limit(limit), dropped(std::move(dropped)) {}
    std::string category;
    std::string name;
    QByteArray script;
    std::vector<std::string> texts;
    // The sign selects how the case ends. Zero: the test sends a close with 1000 once the script
    // has been read. Positive: the client must fail the connection with this code. Negative: the
    // script holds the server's close itself, and the client must answer with the magnitude, so
    // -4003 expects 4003.
    int failCode = 0;
    /// Pong payloads expected, in order (the newest ping of a burst may stand for the burst).
    std::vector<QByteArray> pongs;
    // Size of the pieces the script is written in, passed to Session::send; 0 writes it whole.
    qsizetype piece = 0;
    // Becomes maxMessageBytes of the client, so a case can hit the size limit with small messages.
    std::uint64_t limit = 64 * 1024 * 1024;
    // Sizes expected from onDropped, in order. Left empty, the case requires that nothing was
    // dropped.
    std::vector<std::uint64_t> dropped;
};

std::vector<ConformanceCase> Framing() {
    std::vector<ConformanceCase> cases;
    // The sizes sit on both sides of the changes in length encoding: 125 is the last that fits the
    // 7-bit field, 126 to 65535 use the 16-bit field, and 65536 is the first to need the 64-bit
    // one.
    for (const int size : {0, 1, 125, 126, 127, 65535, 65536, 200000}) {
        const std::string text(static_cast<std::size_t>(size), 'x');
        cases.push_back({"framing",
                         "text of " + std::to_string(size),
                         RawWsServer::Frame(0x1, true, QByteArray::fromStdString(text)),
                         {text}});
    }
    cases.push_back({"framing",
                     "text in pieces of 1 byte",
                     RawWsServer::Frame(0x1, true, QByteArray(300, 'y')),
                     {std::string(300, 'y')},
                     0,
                     {},
                     1});
    // A binary message must be consumed without an error, a text or a drop report. The text behind
    // it proves that the client found the next frame boundary after the 70000 bytes.
    cases.push_back({"framing",
                     "binary messages are read past",
                     RawWsServer::Frame(0x2, true, QByteArray(70000, '\0')) +
                         RawWsServer::Frame(0x1, true, "after"),
                     {"after"}});
    cases.push_back({"framing",
                     "two texts in one write",
                     RawWsServer::Frame(0x1, true, "a") + RawWsServer::Frame(0x1, true, "b"),
                     {"a", "b"}});
    return cases;
}

std::vector<ConformanceCase> PingPong() {
    std::vector<ConformanceCase> cases;
    cases.push_back({"ping", "empty ping", RawWsServer::Frame(0x9, true, {}), {}, 0, {""}});
    cases.push_back({"ping",
                     "ping of 125 bytes",
                     RawWsServer::Frame(0x9, true, QByteArray(125, 'p')),
                     {},
                     0,
                     {QByteArray(125, 'p')}});
    // The length is given explicitly because the payload starts with a zero byte, which would
    // otherwise end the literal at once.
    cases.push_back({"ping",
                     "binary ping payload",
                     RawWsServer::Frame(0x9, true, QByteArray("\x00\xFF\xFE", 3)),
                     {},
                     0,
                     {QByteArray("\x00\xFF\xFE", 3)}});
    // A control frame may carry at most 125 bytes, so this is the first size that is a protocol
    // error rather than a ping to answer.
    cases.push_back({"ping",
                     "ping of 126 bytes",
                     RawWsServer::Frame(0x9, true, QByteArray(126, 'p')),
                     {},
                     1002});
    // Control frames must not be fragmented, so the missing FIN bit on the ping already is the
    // fault.
    cases.push_back({"ping",
                     "fragmented ping",
                     RawWsServer::Frame(0x9, false, "a") + RawWsServer::Frame(0x0, true, "b"),
                     {},
                     1002});
    cases.push_back({"ping",
                     "unsolicited pong is ignored",
                     RawWsServer::Frame(0xA, true, "u") + RawWsServer::Frame(0x1, true, "t"),
                     {"t"}});
    cases.push_back({"ping",
                     "ping in pieces of 1 byte",
                     RawWsServer::Frame(0x9, true, "slow"),
                     {},
                     0,
                     {"slow"},
                     1});
    // The ten payloads are the digits 0 to 9, so the case can tell which ping a pong belongs to.
    // Only the last one, "9", is required; earlier pings may be answered together with it.
    QByteArray burst;
    for (int i = 0; i < 10; ++i) {
        burst += RawWsServer::Frame(0x9, true, QByteArray::number(i));
    }
    cases.push_back(
        {"ping", "ten pings at once: the newest is answered last", burst, {}, 0, {"9"}});
    return cases;
}

std::vector<ConformanceCase> ReservedBitsAndOpcodes() {
    std::vector<ConformanceCase> cases;
    const QByteArray text = RawWsServer::Frame(0x1, true, "r");
    // Tries each reserved bit alone and then all three together. Shifting right by four gives the
    // number in the case name: 0x40 becomes 4, 0x70 becomes 7. No extension is negotiated, so any
    // of these bits is a protocol error.
    for (const unsigned char rsv : {0x40, 0x20, 0x10, 0x70}) {
        cases.push_back({"reserved",
                         "text with RSV " + std::to_string(rsv >> 4),
                         WithFirstByte(text, 0x81 | rsv),
                         {},
                         1002});
    }
    cases.push_back({"reserved",
                     "ping with RSV1",
                     WithFirstByte(RawWsServer::Frame(0x9, true, {}), 0x89 | 0x40),
                     {},
                     1002});
    // The first text is valid and must still be delivered although the fault comes in the same
    // write; the third must not be, because reading stops at the fault.
    cases.push_back(
        {"reserved",
         "text, then RSV2 on the next",
         text + WithFirstByte(text, 0x81 | 0x20) + RawWsServer::Frame(0x1, true, "lost"),
         {"r"},
         1002});
    // These are the opcodes RFC 6455 leaves undefined: 3 to 7 among the data frames and 0xB to 0xF
    // among the control frames.
    for (const int opcode : {3, 4, 5, 6, 7, 0xB, 0xC, 0xD, 0xE, 0xF}) {
        cases.push_back({"reserved",
                         "opcode " + std::to_string(opcode),
                         RawWsServer::Frame(opcode, true, "z"),
                         {},
                         1002});
    }
    // The second byte has the mask bit set with a length of 1, then come four key bytes and one
    // payload byte. Only clients may mask, so the frame is refused even though it is otherwise
    // complete.
    cases.push_back(
        {"reserved", "masked by the server", QByteArray("\x81\x81\x01\x02\x03\x04x", 7), {}, 1002});
    return cases;
}

std::vector<ConformanceCase> Fragmentation() {
    std::vector<ConformanceCase> cases;
    cases.push_back(
        {"fragments", "two fragments", RawWsServer::Fragmented("hello", {2}), {"hello"}});
    cases.push_back({"fragments",
                     "one fragment per byte",
                     RawWsServer::Fragmented("abcdef", {1, 2, 3, 4, 5}),
                     {"abcdef"}});
    // A message made of empty fragments is still a message: exactly one empty text is expected,
    // not none.
    cases.push_back({"fragments",
                     "empty fragments",
                     RawWsServer::Frame(0x1, false, {}) + RawWsServer::Frame(0x0, false, {}) +
                         RawWsServer::Frame(0x0, true, {}),
                     {""}});
    // Control frames may come between the fragments of a message. The ping has to be answered
    // without disturbing the text collected so far, which arrives whole as "abcdef".
    cases.push_back({"fragments",
                     "pings between fragments",
                     RawWsServer::Frame(0x1, false, "ab") + RawWsServer::Frame(0x9, true, "1") +
                         RawWsServer::Frame(0x0, false, "cd") + RawWsServer::Frame(0x0, true, "ef"),
                     {"abcdef"},
                     0,
                     {"1"}});
    cases.push_back({"fragments",
                     "fragments in pieces of 1 byte",
                     RawWsServer::Fragmented("fragmented", {3, 6}),
                     {"fragmented"},
                     0,
                     {},
                     1});
    // The next three cases break the order of fragments: a continuation needs a message in
    // progress, and while one is in progress no new text or binary may start.
    cases.push_back({"fragments",
                     "continuation with no message",
                     RawWsServer::Frame(0x0, true, "x"),
                     {},
                     1002});
    cases.push_back({"fragments",
                     "a text inside a text",
                     RawWsServer::Frame(0x1, false, "a") + RawWsServer::Frame(0x1, true, "b"),
                     {},
                     1002});
    cases.push_back({"fragments",
                     "a binary inside a text",
                     RawWsServer::Frame(0x1, false, "a") + RawWsServer::Frame(0x2, true, "b"),
                     {},
                     1002});
    // The unfinished "a" must never be handed on. The script already closes with 1000, and the
    // further close the test sends for a case with code 0 must not draw a second answer.
    cases.push_back({"fragments",
                     "close between fragments ends it",
                     RawWsServer::Frame(0x1, false, "a") + Close(1000),
                     {}});
    return cases;
}

std::vector<ConformanceCase> Utf8() {
    std::vector<ConformanceCase> cases;
    const std::string text = "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80z"; // a é あ 😀 z
    const QByteArray bytes = QByteArray::fromStdString(text);
    // The text is 11 bytes long, with characters ending at bytes 1, 3, 6, 10 and 11. Cuts at 2, 4,
    // 5, 7, 8 and 9 therefore fall inside a character, so a client that validated each fragment by
    // itself would wrongly refuse them.
    for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
        cases.push_back({"utf8",
                         "split at byte " + std::to_string(cut),
                         RawWsServer::Fragmented(bytes, {cut}),
                         {text}});
    }
    QList<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
        everyByte.push_back(cut);
    }
    cases.push_back(
        {"utf8", "one fragment per byte", RawWsServer::Fragmented(bytes, everyByte), {text}});
    // Lengths are explicit so that each payload is exactly the bytes named. "Cut at the end" holds
    // two bytes of a three-byte character: nothing in it is wrong until the message ends, so it
    // checks that validation is completed at the final fragment.
    const std::pair<const char*, QByteArray> invalid[] = {
        {"byte FF", QByteArray("ok\xFF", 3)},
        {"overlong slash", QByteArray("\xC0\xAF", 2)},
        {"surrogate half", QByteArray("\xED\xA0\x80", 3)},
        {"beyond U+10FFFF", QByteArray("\xF4\x90\x80\x80", 4)},
        {"cut at the end", QByteArray("\xE3\x81", 2)},
        {"lone continuation byte", QByteArray("\x80", 1)},
    };
    // Each payload is sent whole and again cut after its first byte, so a fault that spans two
    // fragments must also be found. Both must end with 1007, the code for data that does not match
    // its type.
    for (const auto& [name, payload] : invalid) {
        cases.push_back({"utf8",
                         std::string("invalid: ") + name,
                         RawWsServer::Frame(0x1, true, payload),
                         {},
                         1007});
        cases.push_back({"utf8",
                         std::string("invalid, fragmented: ") + name,
                         RawWsServer::Fragmented(payload, {1}),
                         {},
                         1007});
    }
    return cases;
}

std::vector<ConformanceCase> CloseCodes() {
    std::vector<ConformanceCase> cases;
    // The server's valid codes are answered with the same code: here by the table's own check.
    for (const int code : {1000, 1001, 1002, 1003, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014,
                           3000, 3999, 4000, 4001, 4999}) {
        cases.push_back({"close", "valid code " + std::to_string(code), Close(code), {}, -code});
    }
    // Codes outside the usable ranges, or reserved for local use such as 1005, 1006 and 1015, must
    // not be echoed. The client treats them as a protocol error and answers 1002.
    for (const int code : {0, 999, 1004, 1005, 1006, 1015, 1016, 1100, 2000, 2999, 5000, 65535}) {
        cases.push_back({"close", "invalid code " + std::to_string(code), Close(code), {}, 1002});
    }
    cases.push_back(
        {"close", "no code: answered with 1000", RawWsServer::Frame(0x8, true, {}), {}, -1000});
    // A close payload is either empty or starts with a two-byte code, so a single byte is
    // malformed. The empty one above is legal and gets 1000.
    cases.push_back(
        {"close", "one byte of payload", RawWsServer::Frame(0x8, true, "\x03"), {}, 1002});
    // Two bytes of code and 123 of reason make 125, the largest control payload. The 126-byte case
    // below has one reason byte more and must fail.
    cases.push_back({"close", "reason of 123 bytes", Close(1000, QByteArray(123, 'r')), {}, -1000});
    cases.push_back({"close",
                     "reason not UTF-8: the code still counts",
                     Close(4003, QByteArray("\xFF\xFE", 2)),
                     {},
                     -4003});
    cases.push_back({"close", "close of 126 bytes", Close(1000, QByteArray(124, 'r')), {}, 1002});
    cases.push_back({"close",
                     "text after close is not read",
                     Close(1000) + RawWsServer::Frame(0x1, true, "late"),
                     {},
                     -1000});
    return cases;
}

std::vector<ConformanceCase> Limits() {
    // Small enough that going over it costs little, and used both as the limit and to derive the
    // message sizes around it.
    constexpr std::uint64_t kLimit = 1000;
    std::vector<ConformanceCase> cases;
    cases.push_back({"limits",
                     "exactly the limit",
                     RawWsServer::Frame(0x1, true, QByteArray(kLimit, 'l')),
                     {std::string(kLimit, 'l')},
                     0,
                     {},
                     0,
                     kLimit});
    // An oversized message does not end the connection. It is skipped, its size of 1001 is
    // reported through onDropped, and the following text must arrive, which shows that the skip
    // ended at the right byte.
    cases.push_back({"limits",
                     "one byte over, then a text",
                     RawWsServer::Frame(0x1, true, QByteArray(kLimit + 1, 'l')) +
                         RawWsServer::Frame(0x1, true, "next"),
                     {"next"},
                     0,
                     {},
                     0,
                     kLimit,
                     {kLimit + 1}});
    cases.push_back({"limits",
                     "the limit in fragments",
                     RawWsServer::Fragmented(QByteArray(kLimit, 'f'), {400, 999}),
                     {std::string(kLimit, 'f')},
                     0,
                     {},
                     0,
                     kLimit});
    // Here the first fragment of 600 bytes is within the limit and only the running total goes
    // over it. The report must give the size of the whole message, 1001, not that of one fragment.
    cases.push_back({"limits",
                     "over the limit in fragments, then a text",
                     RawWsServer::Fragmented(QByteArray(kLimit + 1, 'f'), {600}) +
                         RawWsServer::Frame(0x1, true, "next"),
                     {"next"},
                     0,
                     {},
                     0,
                     kLimit,
                     {kLimit + 1}});
    // The message arrives in pieces of 7 bytes, so the skipping has to carry on across many reads.
    // It is still reported once, with the full 3000 bytes.
    cases.push_back({"limits",
                     "over the limit in pieces",
                     RawWsServer::Frame(0x1, true, QByteArray(3 * kLimit, 'l')) +
                         RawWsServer::Frame(0x1, true, "next"),
                     {"next"},
                     0,
                     {},
                     7,
                     kLimit,
                     {3 * kLimit}});
    return cases;
}

// A failing case names itself rather than printing its bytes.
void PrintTo(const ConformanceCase& c, std::ostream* out) {
    *out << c.category << ": " << c.name;
}

// Carries no state of its own; each case builds a new Session, so cases cannot affect each other.
class WebSocketConformance : public testing::TestWithParam<ConformanceCase> {};

// Plays one row: open, write the script, let the case end as failCode says, then compare all that
// was recorded. The waits are asserted because the later checks read results that exist only once
// they succeed.
TEST_P(WebSocketConformance, ServerWritesTheCase_ClientAnswersAsRfc6455Says) {
    const ConformanceCase& c = GetParam();
    SCOPED_TRACE(c.category + ": " + c.name);
    WebSocketClient::Limits limits;
    limits.maxMessageBytes = c.limit;
    Session s(limits);
    ASSERT_TRUE(s.waitOpen());
    s.send(c.script, c.piece);
    const bool serverCloses = c.failCode <= 0;
    if (c.failCode == 0) {
        // The case itself stays open: the server ends it normally once the client has read it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Texts are waited for by count, but pongs by the payload of the last one, because
                // a burst may be answered with fewer pongs than pings.
                const auto pongs = s.framesOf(0xA);
                return s.texts.size() >= c.texts.size() &&
                       (c.pongs.empty() ||
                        (!pongs.empty() && pongs.back().payload == c.pongs.back()));
            },
            kWaitMs));
        // Leaves a moment for a surplus text or pong to turn up before the close, so the exact
        // comparisons below can catch it.
        QTest::qWait(20);
        s.send(Close(1000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.closeSent().has_value(); }, kWaitMs))
        << "the client sent no close frame";
    const int expectedCode = c.failCode > 0 ? c.failCode : c.failCode < 0 ? -c.failCode : 1000;
    EXPECT_EQ(*s.closeSent(), expectedCode);
    EXPECT_EQ(s.texts, c.texts);
    EXPECT_EQ(s.dropped, c.dropped);
    if (serverCloses) {
        // GoogleTest evaluates the streamed message only when the check fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(s.errors.empty()) << s.errors.front().toStdString();
    } else {
        // Reported once, however many bytes followed the fault.
        EXPECT_EQ(s.errors.size(), 1u);
    }
    // Both the end and the close frame must occur exactly once, also when the client's failure and
    // the server's bytes overlap.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.ended == 1; }, kWaitMs));
    EXPECT_EQ(s.framesOf(0x8).size(), 1u);
    std::vector<QByteArray> pongs;
    for (const auto& frame : s.framesOf(0xA)) {
        pongs.push_back(frame.payload);
    }
    if (!c.pongs.empty()) {
        ASSERT_FALSE(pongs.empty());
        EXPECT_EQ(pongs.back(), c.pongs.back());
        // Allows the expected number or two, whichever is larger. For the burst of ten pings one
        // expected pong gives a cap of two: one sent at once and one standing for the rest. A pong
        // for each ping would fail.
        EXPECT_LE(pongs.size(), std::max<std::size_t>(c.pongs.size(), 2));
    } else {
        EXPECT_TRUE(pongs.empty());
    }
    // RFC 6455 requires a client to mask all its frames, close and pong included. The FIN check
    // adds that this client sends its messages unfragmented.
    for (const auto& frame : s.server.clientFrames()) {
        EXPECT_TRUE(frame.masked && frame.mask.size() == 4);
        EXPECT_TRUE(frame.fin);
    }
}

std::vector<ConformanceCase> AllCases() {
    std::vector<ConformanceCase> all;
    // The order of the parts fixes the index of each case, and with it the test names.
    for (auto part : {Framing(), PingPong(), ReservedBitsAndOpcodes(), Fragmentation(), Utf8(),
                      CloseCodes(), Limits()}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique, so the
// readable case name cannot be used and the index is added. Framing has 11 rows, so the first ping
// case is ping_11; inserting a row renumbers those after it.
std::string CaseName(const testing::TestParamInfo<ConformanceCase>& info) {
    std::string name = info.param.category + "_" + std::to_string(info.index);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, WebSocketConformance, testing::ValuesIn(AllCases()), CaseName);

// What the client writes: every frame masked with a fresh key, the payload intact under it.
TEST(WebSocketConformanceMasking, TextsAndPings_MaskedWithVaryingKeys) {
    Session s;
    ASSERT_TRUE(s.waitOpen());
    std::vector<QByteArray> sent;
    // Lengths run from 0 to 703 in steps of 37, so both the 7-bit and the 16-bit length fields are
    // used, and the first text is empty.
    for (int i = 0; i < 20; ++i) {
        sent.push_back(QByteArray(i * 37, static_cast<char>('a' + i % 26)));
        s.client.sendText(sent.back());
    }
    s.client.ping();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.server.clientFrames().size() == 21; }, kWaitMs));
    std::set<QByteArray> keys;
    for (int i = 0; i < 20; ++i) {
        const auto& frame = s.server.clientFrames()[i];
        EXPECT_EQ(frame.opcode, 0x1);
        EXPECT_TRUE(frame.masked);
        EXPECT_EQ(frame.payload, sent[static_cast<std::size_t>(i)]);
        keys.insert(frame.mask);
    }
    EXPECT_EQ(s.server.clientFrames()[20].opcode, 0x9);
    // A fixed key would leave one entry in the set. Asking for 15 of 20 rather than all tolerates
    // a chance repeat.
    EXPECT_GE(keys.size(), 15u);
}

// One server answer to the upgrade request and whether the client may accept it. The function
// receives the accept value that fits the client's key, so a case can send it back or spoil it.
struct HandshakeCase {
    const char* name;
    std::function<QByteArray(const QByteArray& accept)> answer;
    bool opens;
};

TEST(WebSocketConformanceHandshake, ServerAnswers_OpenedOnlyOnAValidUpgrade) {
    const auto upgrade = [](const QByteArray& accept, const QByteArray& extra) {
        return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: " +
               accept + "\r\n" + extra + "\r\n";
    };
    const std::vector<HandshakeCase> cases = {
        {"valid", [&](const QByteArray& a) { return upgrade(a, {}); }, true},
        {"header names in other case",
         [](const QByteArray& a) {
             return "HTTP/1.1 101 OK\r\nupgrade: WebSocket\r\nconnection: keep-alive, Upgrade\r\n"
                    "sec-websocket-accept: " +
                    a + "\r\n\r\n";
         },
         true},
        {"status 200", [](const QByteArray&) { return QByteArray("HTTP/1.1 200 OK\r\n\r\n"); },
         false},
        {"status 302",
         [](const QByteArray&) {
             return QByteArray("HTTP/1.1 302 Found\r\nLocation: ws://10.0.0.1/\r\n\r\n");
         },
         false},
        {"wrong accept", [&](const QByteArray&) { return upgrade("AAAA", {}); }, false},
        {"no upgrade header",
         [](const QByteArray& a) {
             return "HTTP/1.1 101 OK\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " + a +
                    "\r\n\r\n";
         },
         false},
        {"extension not offered",
         [&](const QByteArray& a) {
             return upgrade(a, "Sec-WebSocket-Extensions: permessage-deflate\r\n");
         },
         false},
        {"protocol not offered",
         [&](const QByteArray& a) { return upgrade(a, "Sec-WebSocket-Protocol: chat\r\n"); },
         false},
        {"endless head",
         [](const QByteArray&) { return "HTTP/1.1 101 OK\r\n" + QByteArray(20000, 'h'); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawWsServer server;
        server.handshakeAnswer = c.answer;
        WebSocketClient client({}, nullptr);
        bool connected = false;
        int ended = 0;
        int errors = 0;
        WebSocketClient::Callbacks callbacks;
        callbacks.onConnected = [&] {
            connected = true;
        };
        callbacks.onDisconnected = [&] {
            ++ended;
        };
        callbacks.onError = [&](const QString&) {
            ++errors;
        };
        client.setCallbacks(callbacks);
        client.open(QUrl(QStringLiteral("ws://%1/path?q=1").arg(server.hostPort())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return connected || ended > 0; }, kWaitMs));
        EXPECT_EQ(connected, c.opens);
        // A refused upgrade is reported once as an error and once as an end, and no frame may be
        // sent, not even a close, because the WebSocket connection never existed.
        if (!c.opens) {
            EXPECT_EQ(errors, 1);
            EXPECT_EQ(ended, 1);
            EXPECT_TRUE(server.clientFrames().isEmpty());
        }
        const QByteArray request = server.request();
        EXPECT_TRUE(request.startsWith("GET /path?q=1 HTTP/1.1\r\n"));
        EXPECT_TRUE(request.contains("\r\nSec-WebSocket-Version: 13"));
        EXPECT_TRUE(request.contains("\r\nHost: 127.0.0.1:"));
        // The header name with its colon and space is 19 characters long. The 24 characters after
        // it are the Base64 form of the 16-byte nonce that RFC 6455 asks for.
        const qsizetype key = request.indexOf("Sec-WebSocket-Key: ");
        ASSERT_GE(key, 0);
        EXPECT_EQ(QByteArray::fromBase64(request.mid(key + 19, 24)).size(), 16);
    }
}

// Frames written together with the handshake answer are read, not lost with the head.
TEST(WebSocketConformanceHandshake, FramesInTheSameWriteAsTheAnswer_Delivered) {
    RawWsServer server;
    server.handshakeAnswer = [](const QByteArray& accept) {
        return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: " +
               accept + "\r\n\r\n" + RawWsServer::Frame(0x1, true, "early");
    };
    WebSocketClient client({}, nullptr);
    std::vector<std::string> texts;
    WebSocketClient::Callbacks callbacks;
    callbacks.onText = [&](const std::string& text) {
        texts.push_back(text);
    };
    client.setCallbacks(callbacks);
    client.open(QUrl(QStringLiteral("ws://%1/").arg(server.hostPort())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !texts.empty(); }, kWaitMs));
    EXPECT_EQ(texts, std::vector<std::string>{"early"});
}

// A bad header followed by more bytes: the fault is reported once, the close frame reaches the
// server before the connection ends, and nothing after the fault is handed on.
TEST(WebSocketClientFailure, BadHeaderThenMoreBytes_OneErrorAndTheCloseFrameArrives) {
    Session s;
    ASSERT_TRUE(s.waitOpen());
    s.send(RawWsServer::Frame(0x3, true, "x"));
    // Gives the client a chance to meet the first fault before more bytes arrive, so the second
    // write reaches a client that may already be failing.
    QCoreApplication::processEvents();
    s.send(RawWsServer::Frame(0x1, true, "after") + RawWsServer::Frame(0x3, true, "y"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.ended == 1; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.closeSent().has_value(); }, kWaitMs));
    EXPECT_EQ(*s.closeSent(), 1002);
    EXPECT_EQ(s.errors.size(), 1u);
    EXPECT_TRUE(s.texts.empty());
    EXPECT_EQ(s.client.closeCode(), 1002);
}

// Codes that only describe an ending never go on the wire, even when asked for.
TEST(WebSocketClientFailure, CloseWithALocalOnlyCode_SendsNormalClosure) {
    // 1005, 1006 and 1015 are reserved for local reporting and 0 is no valid code. Each needs its
    // own session because closing ends the connection.
    for (const int code : {1005, 1006, 1015, 0}) {
        Session s;
        ASSERT_TRUE(s.waitOpen());
        s.client.close(code);
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.closeSent().has_value(); }, kWaitMs)) << code;
        EXPECT_EQ(*s.closeSent(), 1000) << code;
    }
}

// Bytes trickling into a message that never ends are no sign of life: the message's time bound
// fails the connection with 1008, neither much before nor long after it.
TEST(WebSocketClientBounds, MessageTrickledForEver_FailsAtTheMessageTimeBound) {
    WebSocketClient::Limits limits;
    limits.maxMessageTime = 400ms;
    Session s(limits);
    ASSERT_TRUE(s.waitOpen());
    // The frame announces 100000 bytes but only 5000 are kept, so the message cannot complete. At
    // one byte every 20 ms those would last 100 seconds, far beyond the wait, so it is the time
    // bound and not the end of the data that stops the test.
    QByteArray endless = RawWsServer::Frame(0x1, true, QByteArray(100000, 't')).left(5000);
    QElapsedTimer clock;
    clock.start();
    s.server.trickle(endless, 1, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.ended == 1; }, kWaitMs));
    const qint64 elapsed = clock.elapsed();
    // The lower limit leaves 20 ms for timer inaccuracy below the 400 ms bound; the upper one is
    // wide so that a busy machine does not fail the test.
    EXPECT_GE(elapsed, 380);
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(s.client.closeCode(), 1008);
    EXPECT_EQ(s.errors.size(), 1u);
}

// A message that completes within the bound resets it: many slow messages in a row pass.
TEST(WebSocketClientBounds, SlowMessagesEachWithinTheBound_AllDelivered) {
    WebSocketClient::Limits limits;
    limits.maxMessageTime = 2000ms;
    Session s(limits);
    ASSERT_TRUE(s.waitOpen());
    QByteArray stream;
    for (int i = 0; i < 4; ++i) {
        // Each frame is 2 header bytes and 30 of payload, so it goes out in 8 pieces of 4 bytes.
        stream += RawWsServer::Frame(0x1, true, QByteArray(30, 'a' + i));
    }
    s.server.trickle(stream, 4, 20); // about 0.7 s in all, 0.2 s per message
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.texts.size() == 4; }, kWaitMs));
    EXPECT_TRUE(s.errors.empty());
}

// A server that floods pings and reads nothing: the pongs wait as one, so what the client holds
// to send stays at one pong however long the flood lasts.
TEST(WebSocketClientBounds, PingFloodWhileNotReading_BacklogStaysAtOnePong) {
    Session s;
    ASSERT_TRUE(s.waitOpen());
    // With nobody reading, the socket buffers fill and the client's pongs can no longer leave,
    // which is when they would pile up.
    s.server.stopReading();
    const QByteArray ping = RawWsServer::Frame(0x9, true, QByteArray(125, 'p'));
    QByteArray batch;
    for (int i = 0; i < 4000; ++i) {
        batch += ping;
    }
    // 200 batches of 0.5 MB: 100 MB of pongs if each were queued, far past the socket buffers.
    PeakMemory peak;
    qint64 mostQueued = 0;
    for (int round = 0; round < 200 && s.ended == 0; ++round) {
        s.send(batch);
        QCoreApplication::processEvents();
        mostQueued = std::max(mostQueued, s.client.sendBacklog());
    }
    EXPECT_EQ(s.ended, 0);
    // A masked pong of 125 bytes takes 2 + 4 + 125 = 131 bytes on the wire, so the limit of 266
    // has room for two of them and no third.
    EXPECT_LE(mostQueued, 2 * (125 + 8));
    EXPECT_LT(peak.rise(), 48 * 1024 * 1024);
    s.server.resumeReading();
    // Dropping the two header bytes of the ping leaves its payload. Once the server reads again, a
    // pong with it has to arrive, so the flood must not have silenced the client.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !s.framesOf(0xA).empty() && s.framesOf(0xA).back().payload == ping.mid(2); },
        kWaitMs));
}

// A server that stops reading while the client sends: past the backlog cap the connection fails
// instead of holding ever more.
TEST(WebSocketClientBounds, ServerStopsReading_FailsPastTheBacklogCap) {
    WebSocketClient::Limits limits;
    limits.maxSendBacklog = 1024 * 1024;
    Session s(limits);
    ASSERT_TRUE(s.waitOpen());
    s.server.stopReading();
    const QByteArray text(64 * 1024, 's');
    int sent = 0;
    // The round limit only keeps the loop finite: 4000 texts of 64 KiB are about 250 MB, more than
    // the backlog cap and the socket buffers should absorb.
    for (; sent < 4000 && s.ended == 0; ++sent) {
        s.client.sendText(text);
        QCoreApplication::processEvents();
        // The cap may be passed by at most the text that trips it. The 14 bytes are the largest
        // client frame header: 2 fixed, 8 of extended length and 4 of mask, which a text of 65536
        // bytes does need.
        ASSERT_LE(s.client.sendBacklog(), limits.maxSendBacklog + text.size() + 14);
    }
    EXPECT_EQ(s.ended, 1);
    EXPECT_EQ(s.errors.size(), 1u);
    EXPECT_LT(sent, 4000);
}

// One large message is held about once: the peak rises by at most twice its size plus a
// constant. The server writes it as the client reads, so the server holds little of it.
TEST(WebSocketClientBounds, MessageOf60MB_PeakWithinTwiceItsSize) {
    constexpr qint64 kSize = 60 * 1000 * 1000;
    WebSocketClient::Limits limits;
    limits.maxMessageBytes = 64 * 1024 * 1024;
    Session s(limits);
    ASSERT_TRUE(s.waitOpen());
    std::size_t length = 0;
    // Replaces the session's callbacks so that only the length of the text is kept; storing it in
    // the session would add another 60 MB to the measured peak. This comes after waitOpen, which
    // depends on the original onConnected.
    s.client.setCallbacks([&] {
        WebSocketClient::Callbacks callbacks;
        callbacks.onText = [&](const std::string& text) {
            length = text.size();
        };
        callbacks.onDisconnected = [&] {
            ++s.ended;
        };
        return callbacks;
    }());
    // The header is put together by hand so that the test never holds the whole frame. The first
    // byte comes from an ordinary text frame, and 7F announces a 64-bit length without a mask.
    const QByteArray header = RawWsServer::Frame(0x1, true, {}).left(1) + QByteArray("\x7F", 1) +
                              QByteArray::fromHex("0000000003938700"); // 60,000,000
    PeakMemory peak;
    s.send(header);
    const QByteArray chunk(256 * 1024, 'm');
    for (qint64 sent = 0; sent < kSize; sent += chunk.size()) {
        // 60,000,000 bytes make 228 full chunks and a last one of 231,168, which the minimum cuts
        // to size so that nothing follows the message. Session::send holds back while the server
        // has 1 MiB or more unsent, which keeps the server's share of the peak small.
        s.send(chunk.left(static_cast<qsizetype>(std::min<qint64>(chunk.size(), kSize - sent))));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return length != 0; }, kWaitMs));
    EXPECT_EQ(length, static_cast<std::size_t>(kSize));
    EXPECT_LE(peak.rise(), 2 * kSize + 32 * 1024 * 1024);
}

} // namespace

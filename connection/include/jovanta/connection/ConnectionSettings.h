#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Jovanta::Utility::Server {

/// Deployment settings and time limits of a role client. The defaults are the library's; the
/// application replaces the addresses from its own configuration, tests shorten the delays.
struct ConnectionSettings {
    /// Base of the WebSocket endpoint, ending in "/" (see `JovantaServer::changeServer`).
    std::string wsServer = "ws://127.0.0.1:3000/";
    /// Base of the HTTP API, ending in "/".
    std::string apiServer = "https://127.0.0.1/";
    /// Base of the image host, without a trailing "/" (picture paths begin with "/").
    std::string imgServer = "https://127.0.0.1";

    /// Wait after an unrequested close before reconnecting.
    std::chrono::milliseconds reconnectDelay{1000};
    /// Hard limit of one HTTP request or image download, from the send to the whole body.
    std::chrono::milliseconds restApiTimeout{3000};
    /// Longest body of an HTTP API answer; a longer one fails the call (result ERROR).
    std::int64_t maxApiBodyBytes = 16 * 1024 * 1024;
    /// Longest guest picture; a longer body is not read and the picture stays empty (also one
    /// without a length: it is counted as it streams in).
    std::int64_t maxPictureBytes = 16 * 1024 * 1024;
    /// Bytes that picture downloads in progress and the picture cache may hold together (256
    /// MiB: a party of 500 guests with pictures of 350 KB, as the host sends them); a picture
    /// that does not fit stays empty and is tried again in the retry passes.
    std::int64_t maxPictureMemoryBytes = 256 * 1024 * 1024;
    /// Pictures with more pixels are refused from their header, before any decoding: 40 MP is
    /// above what phone cameras write by default, and a thumbnail of it costs under a second.
    std::int64_t maxPicturePixels = 40'000'000;
    /// When above 0, each picture is kept as a small one whose shorter side is at most this many
    /// pixels, for clients whose screens show no more; 0 keeps the host's bytes.
    int pictureThumbnailSide = 0;
    /// Picture downloads that run at once (each on its own connection); API calls never wait
    /// behind them.
    int maxParallelPictureDownloads = 96;
    /// A connection attempt whose handshake has not finished by then fails (a host that accepts
    /// the TCP connection and never answers would otherwise hold it for ever).
    std::chrono::milliseconds connectTimeout{10000};
    /// Interval of our own liveness pings on an open connection.
    std::chrono::milliseconds pingInterval{1000};
    /// A ping unanswered for this long counts as a dropped connection.
    std::chrono::milliseconds pongTimeout{3000};
    /// Longest incoming WebSocket message. A longer one is read past, dropped and reported; the
    /// connection stays open. The largest message is a party configuration with its prize
    /// pictures as Base64 text: 32 MiB serves two quizzes of ten prize pictures of 1.2 MB each.
    /// Reading and decoding one costs about three times its size at the peak.
    std::int64_t maxIncomingMessageBytes = 32 * 1024 * 1024;
    /// A message still arriving this long after it began fails the connection: liveness is
    /// judged by pongs and complete messages, and a message in progress is trusted only this
    /// long (32 MiB at a slow venue network's 1.2 MB/s, about 27 s).
    std::chrono::milliseconds maxIncomingMessageTime{30000};
    /// Bytes that may wait to be sent on the WebSocket connection before it counts as failed
    /// (a server that stops reading); one message of any length may always be written. 64 MiB
    /// holds three guest registrations with a 16 MiB picture as Base64 text on a slow link.
    std::int64_t maxSendBacklogBytes = 64 * 1024 * 1024;
    /// PEM text of extra certificate authorities to trust for "wss", the HTTP API and the image
    /// host (a private deployment or a test server); the system's authorities are always
    /// trusted and the peer always verified.
    std::string extraCaCertificatesPem;
};

} // namespace Jovanta::Utility::Server

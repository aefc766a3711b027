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
    /// Longest guest picture; a longer body is not read and the picture stays empty.
    std::int64_t maxPictureBytes = 16 * 1024 * 1024;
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
    /// Longest incoming WebSocket message (a party configuration carries prize pictures as
    /// Base64 text). A longer one is read past, dropped and reported; the connection stays open.
    std::int64_t maxIncomingMessageBytes = 64 * 1024 * 1024;
    /// A message still arriving this long after it began fails the connection: liveness is
    /// judged by pongs and complete messages, and a message in progress is trusted only this
    /// long (64 MiB at the venue network's slowest 2.5 MB/s, about 27 s).
    std::chrono::milliseconds maxIncomingMessageTime{30000};
    /// Bytes that may wait to be sent on the WebSocket connection before it counts as failed
    /// (a server that stops reading); one message of any length may always be written.
    std::int64_t maxSendBacklogBytes = 8 * 1024 * 1024;
    /// PEM text of extra certificate authorities to trust for "wss", the HTTP API and the image
    /// host (a private deployment or a test server); the system's authorities are always
    /// trusted and the peer always verified.
    std::string extraCaCertificatesPem;
};

} // namespace Jovanta::Utility::Server

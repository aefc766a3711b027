#include "PicturePathHarness.h"

#include "internal/ConnectionAddress.h"
#include "jovanta/connection/JovantaServer.h"

#include <charconv>
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <string>
#include <string_view>

namespace Jovanta::Fuzz {
namespace {

using Jovanta::Utility::Server::JovantaServer;

constexpr std::string_view kImageHost = "img.example.test";
// The base as the client builds it from scheme and domain; the domain may carry a folder.
constexpr std::string_view kImageBase = "https://img.example.test/pictures/";

struct Input {
    std::string_view storeCode = "S1";
    int partyId = 12;
    std::string_view path;
};

Input Split(std::string_view text) {
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string_view::npos ? first : text.find('\n', first + 1);
    if (second == std::string_view::npos) {
        return Input{.path = text};
    }
    Input input{.storeCode = text.substr(0, first), .path = text.substr(second + 1)};
    const std::string_view id = text.substr(first + 1, second - first - 1);
    int partyId = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), partyId);
    if (error == std::errc() && end == id.data() + id.size()) {
        input.partyId = partyId;
    }
    return input;
}

bool IsPrintableAscii(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

bool HasDotSegment(const QByteArray& path) {
    for (const QByteArray& segment : path.split('/')) {
        if (segment == "." || segment == "..") {
            return true;
        }
    }
    return false;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A "%" without two hex digits after it makes the address send every "%" of it as "%25".
bool HasLonePercent(std::string_view text) {
    for (std::size_t at = text.find('%'); at != std::string_view::npos;
         at = text.find('%', at + 1)) {
        if (at + 2 >= text.size() || !IsHexDigit(text[at + 1]) || !IsHexDigit(text[at + 2])) {
            return true;
        }
    }
    return false;
}

// The path a host reads from an address: as sent, percent-decoded once.
QByteArray HostPath(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QUrl ImageAddress(std::string_view path) {
    return QUrl(
        QString::fromStdString(Utility::Server::Internal::JoinImageAddress(kImageBase, path)));
}

} // namespace

bool AcceptedPictureStaysOnImageHost(const std::uint8_t* data, std::size_t size) {
    const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!JovantaServer::IsAcceptedPicturePath(input.path, input.storeCode, input.partyId)) {
        return true;
    }
    const QUrl url = ImageAddress(input.path); // as a download builds it
    if (!url.isValid()) {
        return true; // refused by the network stack before anything is sent
    }
    const QByteArray wire = url.toEncoded();
    if (url.scheme() != QLatin1String("https") ||
        url.host() != QLatin1String(kImageHost.data(), kImageHost.size()) || url.port() != -1 ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        !IsPrintableAscii(wire)) {
        return false;
    }
    const QByteArray hostPath = HostPath(url);
    if (HasDotSegment(hostPath) || hostPath.contains('\\') || hostPath.contains('?') ||
        hostPath.contains('#')) {
        return false;
    }
    // The folders are read the same way, so that a store code with bytes the address must
    // encode is compared as the host sees it: in an address with a lone "%" (which a "%" at the
    // end of the folder's own address stands for), every "%" of the store code is sent as is.
    const std::string party =
        "/" + std::string(input.storeCode) + "/" + std::to_string(input.partyId) + "/";
    QByteArray partyPath = HostPath(ImageAddress(HasLonePercent(input.path) ? party + "%" : party));
    if (HasLonePercent(input.path)) {
        partyPath.chop(1);
    }
    return hostPath.startsWith(partyPath) ||
           hostPath.startsWith(HostPath(ImageAddress("/common/preset/")));
}

} // namespace Jovanta::Fuzz

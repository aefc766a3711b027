// The control API for tests and demos, on the loopback address only.
#include "internal/RehearsalCore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace Jovanta::Rehearsal {
namespace {

using Method = QHttpServerRequest::Method;
using Status = QHttpServerResponder::StatusCode;

// Takes `extra` by value so the caller's object stays as it was, and inserts `ok` last so that it
// replaces a field of that name in `extra`.
QHttpServerResponse done(QJsonObject extra = {}) {
    extra.insert(QStringLiteral("ok"), true);
    return QHttpServerResponse(extra);
}

QHttpServerResponse bad(const QString& why) {
    return QHttpServerResponse(
        QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}},
        Status::BadRequest);
}

// Gives nullopt when `mode` is missing or not one of the four words, and the routes turn that into
// a bad request. A missing or non-numeric `ms` becomes 0 and is no error: `mode=stall&ms=200`
// gives Stall with 200, `mode=stall` gives Stall with 0.
std::optional<HostFault> faultFrom(const QUrlQuery& query) {
    const QString mode = query.queryItemValue(QStringLiteral("mode"));
    HostFault fault;
    fault.delayMs = query.queryItemValue(QStringLiteral("ms")).toInt();
    if (mode == QLatin1String("none")) {
        fault.mode = HostFault::Mode::None;
    } else if (mode == QLatin1String("stall")) {
        fault.mode = HostFault::Mode::Stall;
    } else if (mode == QLatin1String("hang")) {
        fault.mode = HostFault::Mode::Hang;
    } else if (mode == QLatin1String("error")) {
        fault.mode = HostFault::Mode::Error;
    } else {
        return std::nullopt;
    }
    return fault;
}

} // namespace

// Needs `m_control` to be set already. The handlers keep `this` and run later, as requests come
// in, so the core must still be there when they do.
void RehearsalCore::installControlRoutes() {
    auto& c = *m_control;
    c.route("/drop", [this] {
        dropAllConnections();
        return done();
    });
    c.route("/close-moderator", [this](const QHttpServerRequest& request) {
        bool ok = false;
        const int code = request.query().queryItemValue(QStringLiteral("code")).toInt(&ok);
        if (!ok) {
            return bad(QStringLiteral("code is missing"));
        }
        // A false from closeModerator is reported as a bad request, so a caller can tell that
        // nobody was there to close.
        return closeModerator(code) ? done() : bad(QStringLiteral("no moderator is connected"));
    });
    c.route("/refuse-logins", [this](const QHttpServerRequest& request) {
        const auto query = request.query();
        bool ok = false;
        const int code = query.queryItemValue(QStringLiteral("code")).toInt(&ok);
        const QString countText = query.queryItemValue(QStringLiteral("count"));
        if (!ok) {
            return bad(QStringLiteral("code is missing"));
        }
        // Without a `count` a single login is refused; `code=4001&count=3` passes 4001 and 3.
        refuseNextLogins(code, countText.isEmpty() ? 1 : countText.toInt());
        return done();
    });
    c.route("/pictures", [this](const QHttpServerRequest& request) {
        const auto fault = faultFrom(request.query());
        if (!fault) {
            return bad(QStringLiteral("mode is none, stall, hang or error"));
        }
        setPictureFault(*fault);
        return done();
    });
    c.route("/api", [this](const QHttpServerRequest& request) {
        const auto fault = faultFrom(request.query());
        if (!fault) {
            return bad(QStringLiteral("mode is none, stall, hang or error"));
        }
        setApiFault(*fault);
        return done();
    });
    // Only POST reaches this route, because the text to send is the request body. It is handed on
    // without being parsed here, so malformed messages can be sent too.
    c.route("/send-raw", Method::Post, [this](const QHttpServerRequest& request) {
        sendRaw(QString::fromUtf8(request.body()));
        return done();
    });
    c.route("/play-time", [this](const QHttpServerRequest& request) {
        bool ok = false;
        const double seconds =
            request.query().queryItemValue(QStringLiteral("seconds")).toDouble(&ok);
        if (!ok || !RehearsalOptions::validPlayTime(seconds)) {
            return bad(QStringLiteral("seconds must be a number from 0.001 to 3600"));
        }
        setPlayTime(seconds);
        return done();
    });
    c.route("/answer", [this](const QHttpServerRequest& request) {
        const QString button = request.query().queryItemValue(QStringLiteral("button"));
        // Tested before the number is parsed, since "none" is no number; the empty optional
        // withdraws the forced answer.
        if (button == QLatin1String("none")) {
            forceAnswer(std::nullopt);
            return done();
        }
        bool ok = false;
        const int value = button.toInt(&ok);
        // Lets through -1, 0, 1, 2, 3 and 9; 4 to 8 and 10 are refused. Text that is no number
        // parses as 0, a valid button, so `ok` has to be checked first.
        if (!ok || value < -1 || (value > 3 && value != 9)) {
            return bad(QStringLiteral("button is -1 to 3, 9 or none"));
        }
        forceAnswer(value);
        return done();
    });
    c.route("/received", [this] {
        QJsonArray texts;
        for (const auto& line : m_received) {
            // Each line holds the role, a tab and the text. Only the first tab splits it, so tabs
            // inside the text survive, while a role must not contain one.
            const auto tab = line.indexOf(QLatin1Char('\t'));
            texts.append(QJsonObject{{QStringLiteral("role"), line.left(tab)},
                                     {QStringLiteral("text"), line.mid(tab + 1)}});
        }
        return done(QJsonObject{{QStringLiteral("received"), texts}});
    });
}

} // namespace Jovanta::Rehearsal

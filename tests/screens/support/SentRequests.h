#pragma once

// The requests a loopback server received, read back as JSON objects.

#include "jovanta/wire/enum/ActionType.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <vector>

namespace JovantaTest {

/// Every received request whose action is `action`, oldest first.
inline std::vector<QJsonObject> SentRequests(const std::vector<QString>& received,
                                             Jovanta::Server::Enum::ActionType action) {
    std::vector<QJsonObject> requests;
    for (const QString& text : received) {
        const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
        if (object.value(QStringLiteral("act")).toInt() == static_cast<int>(action)) {
            requests.push_back(object);
        }
    }
    return requests;
}

} // namespace JovantaTest

#pragma once

#include "jovanta/wire/JsonCodec.h"

#include <optional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Jovanta::Cli {

/// The JSON arguments object of one stdin command of the role clients. Each read names a key;
/// the first problem found (a missing or mistyped value, later an unknown key) is kept in
/// `error`, and the command is not sent when there is one.
class CommandArgs {
public:
    explicit CommandArgs(QJsonObject object) : m_object(std::move(object)) {}

    std::optional<int> optInt(const QString& key);
    int reqInt(const QString& key);
    std::optional<bool> optBool(const QString& key);
    bool reqBool(const QString& key);
    std::string reqString(const QString& key);
    std::optional<std::string> optString(const QString& key);
    std::optional<std::vector<int>> optIntList(const QString& key);
    std::vector<int> reqIntList(const QString& key);

    /// A code-table value given by its number (unknown numbers are kept, as on the wire).
    template <class E> std::optional<E> optEnum(const QString& key) {
        const auto value = optInt(key);
        return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
    }
    template <class E> E reqEnum(const QString& key) { return static_cast<E>(reqInt(key)); }

    /// A nested record given as a JSON object, read by the wire rules.
    template <class T> T record(const QString& key) {
        const QJsonValue value = take(key);
        if (!value.isObject()) {
            fail(key + " must be an object");
            return T{};
        }
        return decode<T>(key, value.toObject());
    }

    /// A list of records given as a JSON array of objects, each read by the wire rules.
    template <class T> std::vector<T> records(const QString& key) {
        const QJsonValue value = take(key);
        if (!value.isArray()) {
            fail(key + " must be an array");
            return {};
        }
        std::vector<T> out;
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isObject()) {
                fail(key + " must hold objects");
                return {};
            }
            out.push_back(decode<T>(key, item.toObject()));
        }
        return out;
    }

    /// Call after reading every key: an unknown key is a mistake too. True when all is well.
    bool ok();

    QString error;

private:
    QJsonValue take(const QString& key);
    void fail(const QString& message);

    template <class T> T decode(const QString& key, const QJsonObject& object) {
        const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
        auto decoded = ::Jovanta::Server::DataType::Decode<T>(text.toStdString());
        if (!decoded) {
            fail(key + ": " + QString::fromStdString(decoded.error().message));
            return T{};
        }
        return std::move(decoded).value();
    }

    QJsonObject m_object;
    std::set<QString> m_known;
};

} // namespace Jovanta::Cli

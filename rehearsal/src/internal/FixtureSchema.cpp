#include "internal/FixtureSchema.h"

#include <cmath>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

namespace Jovanta::Rehearsal {
namespace {

/// Keywords that only describe.
const QStringList kNotes = {QStringLiteral("$schema"), QStringLiteral("$id"),
                            QStringLiteral("$defs"), QStringLiteral("title"),
                            QStringLiteral("description")};
const QStringList kChecks = {QStringLiteral("type"),      QStringLiteral("properties"),
                             QStringLiteral("required"),  QStringLiteral("additionalProperties"),
                             QStringLiteral("items"),     QStringLiteral("maxItems"),
                             QStringLiteral("enum"),      QStringLiteral("const"),
                             QStringLiteral("oneOf"),     QStringLiteral("minimum"),
                             QStringLiteral("minLength"), QStringLiteral("pattern"),
                             QStringLiteral("$ref")};

QString shown(const QJsonValue& value) {
    if (value.isString()) {
        // Control characters are written out, so that the message itself stays one clean line.
        QString text;
        for (const QChar c : value.toString()) {
            text += c.unicode() < 0x20 || c.unicode() == 0x7f
                        ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                        : QString(c);
        }
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 17);
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (value.isNull()) {
        return QStringLiteral("null");
    }
    return value.isArray() ? QStringLiteral("a list") : QStringLiteral("an object");
}

QString typeName(const QString& type) {
    if (type == QLatin1String("object")) {
        return QStringLiteral("an object");
    }
    if (type == QLatin1String("array")) {
        return QStringLiteral("a list");
    }
    if (type == QLatin1String("integer")) {
        return QStringLiteral("a whole number");
    }
    if (type == QLatin1String("boolean")) {
        return QStringLiteral("true or false");
    }
    return QStringLiteral("a ") + type;
}

bool hasType(const QJsonValue& value, const QString& type) {
    if (type == QLatin1String("object")) {
        return value.isObject();
    }
    if (type == QLatin1String("array")) {
        return value.isArray();
    }
    if (type == QLatin1String("string")) {
        return value.isString();
    }
    if (type == QLatin1String("boolean")) {
        return value.isBool();
    }
    if (type == QLatin1String("integer")) {
        return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble();
    }
    return type == QLatin1String("number") && value.isDouble();
}

class Checker {
public:
    explicit Checker(const QJsonObject& root) : m_root(root) {}

    std::optional<QString> check(const QJsonValue& value, const QJsonObject& schema,
                                 const QString& at) const {
        for (auto it = schema.begin(); it != schema.end(); ++it) {
            if (!kNotes.contains(it.key()) && !kChecks.contains(it.key())) {
                return QStringLiteral("the schema uses the keyword \"%1\", which is not checked")
                    .arg(it.key());
            }
        }
        if (schema.contains(QLatin1String("$ref"))) {
            const QString ref = schema.value(QLatin1String("$ref")).toString();
            const QString prefix = QStringLiteral("#/$defs/");
            const auto target =
                m_root.value(QLatin1String("$defs")).toObject().value(ref.mid(prefix.size()));
            if (!ref.startsWith(prefix) || !target.isObject()) {
                return QStringLiteral("the schema refers to %1, which it does not define").arg(ref);
            }
            return check(value, target.toObject(), at);
        }
        const QString where = at.isEmpty() ? QStringLiteral("top level") : at;
        if (schema.contains(QLatin1String("type"))) {
            const QString type = schema.value(QLatin1String("type")).toString();
            if (!hasType(value, type)) {
                return QStringLiteral("%1: %2 is not %3").arg(where, shown(value), typeName(type));
            }
        }
        if (auto problem = checkValue(value, schema, where)) {
            return problem;
        }
        if (value.isObject()) {
            return checkObject(value.toObject(), schema, at);
        }
        if (value.isArray()) {
            const auto list = value.toArray();
            if (schema.contains(QLatin1String("maxItems")) &&
                list.size() > schema.value(QLatin1String("maxItems")).toInt()) {
                return QStringLiteral("%1: at most %2 entries, not %3")
                    .arg(where)
                    .arg(schema.value(QLatin1String("maxItems")).toInt())
                    .arg(list.size());
            }
            const auto items = schema.value(QLatin1String("items"));
            if (items.isObject()) {
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (auto problem = check(list.at(i), items.toObject(),
                                             QStringLiteral("%1[%2]").arg(at).arg(i))) {
                        return problem;
                    }
                }
            }
        }
        return std::nullopt;
    }

private:
    std::optional<QString> checkValue(const QJsonValue& value, const QJsonObject& schema,
                                      const QString& where) const {
        if (schema.contains(QLatin1String("const")) &&
            value != schema.value(QLatin1String("const"))) {
            return QStringLiteral("%1: %2 is not %3")
                .arg(where, shown(value), shown(schema.value(QLatin1String("const"))));
        }
        if (schema.contains(QLatin1String("enum"))) {
            const auto allowed = schema.value(QLatin1String("enum")).toArray();
            if (!allowed.contains(value)) {
                QStringList names;
                for (const auto& entry : allowed) {
                    names << shown(entry);
                }
                return QStringLiteral("%1: %2 is not one of %3")
                    .arg(where, shown(value), names.join(QStringLiteral(", ")));
            }
        }
        if (schema.contains(QLatin1String("oneOf"))) {
            // Only lists of constants: a code table, each code with its display text.
            QStringList codes;
            bool found = false;
            for (const auto& branch : schema.value(QLatin1String("oneOf")).toArray()) {
                const auto code = branch.toObject();
                if (!code.contains(QLatin1String("const"))) {
                    return QStringLiteral("the schema's oneOf at %1 is not a list of constants")
                        .arg(where);
                }
                found = found || code.value(QLatin1String("const")) == value;
                codes << QStringLiteral("%1 (%2)").arg(
                    shown(code.value(QLatin1String("const"))),
                    code.value(QLatin1String("title")).toString());
            }
            if (!found) {
                return QStringLiteral("%1: %2 is not one of the codes %3")
                    .arg(where, shown(value), codes.join(QStringLiteral(", ")));
            }
        }
        if (schema.contains(QLatin1String("minimum")) && value.isDouble() &&
            value.toDouble() < schema.value(QLatin1String("minimum")).toDouble()) {
            return QStringLiteral("%1: %2 is below %3")
                .arg(where, shown(value), shown(schema.value(QLatin1String("minimum"))));
        }
        if (value.isString()) {
            const QString text = value.toString();
            if (schema.contains(QLatin1String("minLength")) &&
                text.size() < schema.value(QLatin1String("minLength")).toInt()) {
                return QStringLiteral("%1: must not be empty").arg(where);
            }
            if (schema.contains(QLatin1String("pattern")) &&
                !QRegularExpression(schema.value(QLatin1String("pattern")).toString())
                     .match(text)
                     .hasMatch()) {
                return QStringLiteral("%1: %2 holds a control character, which is not allowed "
                                      "there")
                    .arg(where, shown(value));
            }
        }
        return std::nullopt;
    }

    std::optional<QString> checkObject(const QJsonObject& object, const QJsonObject& schema,
                                       const QString& at) const {
        const QString where = at.isEmpty() ? QStringLiteral("top level") : at;
        const auto properties = schema.value(QLatin1String("properties")).toObject();
        for (const auto& key : schema.value(QLatin1String("required")).toArray()) {
            if (!object.contains(key.toString())) {
                return QStringLiteral("%1: the key \"%2\" is missing").arg(where, key.toString());
            }
        }
        const bool closed =
            schema.value(QLatin1String("additionalProperties")) == QJsonValue(false);
        for (auto it = object.begin(); it != object.end(); ++it) {
            const auto property = properties.value(it.key());
            if (!property.isObject()) {
                if (closed) {
                    return QStringLiteral("%1: unknown key \"%2\"").arg(where, it.key());
                }
                continue;
            }
            const QString path = at.isEmpty() ? it.key() : at + QLatin1Char('.') + it.key();
            if (auto problem = check(it.value(), property.toObject(), path)) {
                return problem;
            }
        }
        return std::nullopt;
    }

    const QJsonObject& m_root;
};

} // namespace

const QJsonObject& FixtureSchema::schema() {
    static const QJsonObject compiledIn = [] {
        QFile file(QStringLiteral(":/jovanta/rehearsal/fixture.schema.json"));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return compiledIn;
}

std::optional<QString> FixtureSchema::check(const QJsonObject& document) {
    return check(document, schema());
}

std::optional<QString> FixtureSchema::check(const QJsonValue& document, const QJsonObject& schema) {
    if (schema.isEmpty()) {
        return QStringLiteral("the fixture schema is missing from the program");
    }
    return Checker(schema).check(document, schema, QString());
}

} // namespace Jovanta::Rehearsal

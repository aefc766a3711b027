/*
 * Reads typed values out of one JSON arguments object and keeps the first mistake as text. The
 * reads go through take, which records the key, and report through fail; a caller reads all its
 * keys, then calls ok, which compares the recorded keys with those given. After a mistake the
 * reads still return a usable default, so a caller can go on reading and check once at the end.
 */
#include "CommandArgs.h"

#include <cmath>
#include <limits>

namespace Jovanta::Cli {

QJsonValue CommandArgs::take(const QString& key) {
    // The key counts as known even when it is absent or its value is later refused, so ok does not
    // report it a second time as unknown.
    m_known.insert(key);
    return m_object.value(key);
}

void CommandArgs::fail(const QString& message) {
    // The first message wins. The req methods rely on this: for {"partyId":"x"} optInt stores
    // "partyId must be an integer", and the "is required" that reqInt adds afterwards is dropped.
    if (error.isEmpty()) {
        error = message;
    }
}

std::optional<int> CommandArgs::optInt(const QString& key) {
    const QJsonValue value = take(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::floor(number)) {
        fail(key + " must be an integer");
        return std::nullopt;
    }
    // This has to come before the cast, because converting a double outside the range of int is
    // undefined behaviour.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        fail(key + " is out of range (" + QString::number(std::numeric_limits<int>::min()) +
             " to " + QString::number(std::numeric_limits<int>::max()) + ")");
        return std::nullopt;
    }
    return static_cast<int>(number);
}

int CommandArgs::reqInt(const QString& key) {
    const auto value = optInt(key);
    if (!value) {
        fail(key + " is required");
    }
    // The 0 only fills the return value; error is already set, so ok will be false.
    return value.value_or(0);
}

std::optional<bool> CommandArgs::optBool(const QString& key) {
    const QJsonValue value = take(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isBool()) {
        fail(key + " must be true or false");
        return std::nullopt;
    }
    return value.toBool();
}

bool CommandArgs::reqBool(const QString& key) {
    const auto value = optBool(key);
    if (!value) {
        fail(key + " is required");
    }
    return value.value_or(false);
}

std::optional<std::string> CommandArgs::optString(const QString& key) {
    const QJsonValue value = take(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        fail(key + " must be a text");
        return std::nullopt;
    }
    return value.toString().toStdString();
}

std::string CommandArgs::reqString(const QString& key) {
    const auto value = optString(key);
    if (!value) {
        fail(key + " is required");
    }
    return value.value_or(std::string());
}

// One bad item discards the whole list. An empty array is a valid value and gives an empty list,
// unlike a missing or null key, which gives nothing.
std::optional<std::vector<int>> CommandArgs::optIntList(const QString& key) {
    const QJsonValue value = take(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isArray()) {
        fail(key + " must be an array of integers");
        return std::nullopt;
    }
    std::vector<int> out;
    for (const QJsonValue& item : value.toArray()) {
        const double number = item.toDouble();
        if (!item.isDouble() || number != std::floor(number)) {
            fail(key + " must be an array of integers");
            return std::nullopt;
        }
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            fail(key + " has a number out of range (" +
                 QString::number(std::numeric_limits<int>::min()) + " to " +
                 QString::number(std::numeric_limits<int>::max()) + ")");
            return std::nullopt;
        }
        out.push_back(static_cast<int>(number));
    }
    return out;
}

std::vector<int> CommandArgs::reqIntList(const QString& key) {
    auto value = optIntList(key);
    if (!value) {
        fail(key + " is required");
    }
    return value.value_or(std::vector<int>{});
}

// Keys not read yet count as unknown, so a call made before the last read would refuse a valid
// argument.
bool CommandArgs::ok() {
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        if (!m_known.contains(it.key())) {
            fail("unknown argument " + it.key());
        }
    }
    return error.isEmpty();
}

} // namespace Jovanta::Cli

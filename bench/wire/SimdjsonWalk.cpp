/*
 * Visits a JSON text depth first with simdjson's on-demand parser and folds what it meets into one
 * running sum. WalkObject and Walk call each other, one level of recursion for each level of
 * nesting. The first error stops the walk, and false travels up to SimdjsonWalk, which turns it
 * into 0.
 */
#include "SimdjsonWalk.h"

#include <cstring>
#include <simdjson.h>
#include <utility>
#include <vector>

namespace Jovanta::Bench {
namespace {

namespace od = simdjson::ondemand;

// Declared ahead because objects and values recurse into each other.
bool Walk(od::value value, std::uint64_t& sum);

bool WalkObject(od::object& object, std::uint64_t& sum) {
    for (auto result : object) {
        // Keys are looked at raw, as a lean consumer matching known keys would.
        od::field field;
        if (std::move(result).get(field) || !Walk(field.value(), sum)) {
            return false;
        }
        // Adds the first byte after the opening quote: the key "act" adds 97. For an empty key
        // that byte is the closing quote, so the read stays inside the text.
        sum += static_cast<unsigned char>(field.key().raw()[0]);
    }
    return true;
}

bool Walk(od::value value, std::uint64_t& sum) {
    od::json_type type{};
    if (value.type().get(type)) {
        return false;
    }
    switch (type) {
    case od::json_type::object: {
        od::object object;
        return !value.get_object().get(object) && WalkObject(object, sum);
    }
    case od::json_type::array: {
        od::array array;
        if (value.get_array().get(array)) {
            return false;
        }
        for (auto element : array) {
            od::value item;
            if (std::move(element).get(item) || !Walk(item, sum)) {
                return false;
            }
        }
        return true;
    }
    case od::json_type::string: {
        std::string_view text;
        if (value.get_string().get(text)) {
            return false;
        }
        // Counts UTF-8 bytes after unescaping, so a two-kanji name adds 6.
        sum += text.size();
        return true;
    }
    case od::json_type::number: {
        std::int64_t integer = 0;
        // Integers are tried first; a failed try does not consume the value, so 1.5 can be read
        // again below as a double and adds 1. A negative integer wraps: -1 lowers the sum by one.
        if (!value.get_int64().get(integer)) {
            sum += static_cast<std::uint64_t>(integer);
            return true;
        }
        double real = 0;
        if (value.get_double().get(real)) {
            return false;
        }
        sum += static_cast<std::uint64_t>(real);
        return true;
    }
    case od::json_type::boolean: {
        bool flag = false;
        if (value.get_bool().get(flag)) {
            return false;
        }
        sum += flag;
        return true;
    }
    case od::json_type::null: {
        bool isNull = false;
        return !value.is_null().get(isNull) && isNull;
    }
    }
    return false;
}

} // namespace

std::uint64_t SimdjsonWalk(std::string_view text) {
    // Same conditions as the codec: a reused parser and a padded copy of the text.
    thread_local od::parser parser;
    thread_local std::vector<char> buffer;
    buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(buffer.data(), text.data(), text.size());
    // The buffer is kept between calls, so the padding is cleared of bytes left by an earlier,
    // longer text.
    std::memset(buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    od::document document;
    if (parser.iterate(buffer.data(), text.size(), buffer.size()).get(document)) {
        return 0;
    }
    od::object object;
    if (document.get_object().get(object)) {
        return 0;
    }
    // Starting at 1 keeps an empty object, which adds nothing, apart from the 0 that means
    // failure.
    std::uint64_t sum = 1;
    return WalkObject(object, sum) ? sum : 0;
}

} // namespace Jovanta::Bench

#pragma once

// Streaming JSON writer for wire records: every field, in declaration order, never null.

#include "internal/RecordTraits.h"

#include <array>
#include <boost/mp11/algorithm.hpp>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Jovanta::Server::DataType::internal {

/// Appends JSON text to a string it owns, growing it geometrically.
class JsonWriter {
public:
    explicit JsonWriter(std::size_t expectedSize) {
        m_out.resize(expectedSize < 64 ? 64 : expectedSize);
    }

    std::string Finish() && {
        m_out.resize(m_size);
        return std::move(m_out);
    }

    void Raw(std::string_view text) {
        char* at = Reserve(text.size());
        std::memcpy(at, text.data(), text.size());
        m_size += text.size();
    }

    void Char(char c) {
        *Reserve(1) = c;
        ++m_size;
    }

    void Integer(std::int64_t value) {
        char* at = Reserve(20);
        m_size = static_cast<std::size_t>(std::to_chars(at, at + 20, value).ptr - m_out.data());
    }

    // The shortest digits that read back as the same float. JSON has no NaN or infinity; those
    // are written as 0 so that the text stays valid.
    void Float(float value) {
        if (!std::isfinite(value)) {
            Char('0');
            return;
        }
        char* at = Reserve(32);
        m_size = static_cast<std::size_t>(std::to_chars(at, at + 32, value).ptr - m_out.data());
    }

    void Bool(bool value) { Raw(value ? std::string_view("true") : std::string_view("false")); }

    void String(std::string_view text);

private:
    char* Reserve(std::size_t count) {
        if (m_size + count > m_out.size()) {
            Grow(count);
        }
        return m_out.data() + m_size;
    }
    void Grow(std::size_t count);
    void EscapeFrom(const unsigned char* p, const unsigned char* end);

    std::string m_out;
    std::size_t m_size = 0;
};

/// `"name":` (with a leading comma after the first member), made once at compile time.
template <class D, bool First> struct KeyPrefix {
    static constexpr std::string_view kName = WireKey(D::name);
    static constexpr std::size_t kNameLength = kName.size();
    static constexpr std::size_t kSize = kNameLength + 3 + (First ? 0 : 1);
    static constexpr std::array<char, kSize> kText = [] {
        std::array<char, kSize> text{};
        std::size_t k = 0;
        if (!First) {
            text[k++] = ',';
        }
        text[k++] = '"';
        for (std::size_t i = 0; i < kNameLength; ++i) {
            text[k++] = kName[i];
        }
        text[k++] = '"';
        text[k++] = ':';
        return text;
    }();
    static constexpr std::string_view View() { return {kText.data(), kText.size()}; }
};

template <class T> void WriteValue(JsonWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.Integer(value);
    } else if constexpr (Enum::CodeTable<T>) {
        out.Integer(static_cast<std::int32_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (Vector<T>) {
        out.Char('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out.Char(',');
            }
            first = false;
            WriteValue(out, element);
        }
        out.Char(']');
    } else if constexpr (OptionalVector<T>) {
        if (value) {
            WriteValue(out, *value);
        } else {
            out.Raw("[]");
        }
    } else if constexpr (Record<T>) {
        out.Char('{');
        boost::mp11::mp_for_each<boost::mp11::mp_iota<boost::mp11::mp_size<Members<T>>>>(
            [&](auto index) {
                using D = boost::mp11::mp_at_c<Members<T>, decltype(index)::value>;
                out.Raw(KeyPrefix<D, decltype(index)::value == 0>::View());
                WriteValue(out, value.*D::pointer);
            });
        out.Char('}');
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this field type");
    }
}

/// The record as one JSON object. The size of the previous text of the same type is the first
/// guess for the buffer, so repeated messages rarely grow it.
template <class T> std::string EncodeRecord(const T& record) {
    thread_local std::size_t lastSize = 256;
    JsonWriter out(lastSize + lastSize / 8);
    WriteValue(out, record);
    std::string text = std::move(out).Finish();
    lastSize = text.size();
    return text;
}

} // namespace Jovanta::Server::DataType::internal

#pragma once

#include "jovanta/wire/DecodeResult.h"

#include <string>
#include <string_view>

namespace Jovanta::Server::DataType {

/// Reads one record from a JSON text by the wire rules: keys by name, missing keys keep their
/// defaults, unknown keys are ignored, unknown code-table numbers are kept. Anything else that is
/// wrong (not an object, bad UTF-8, too deep, number out of range, wrong type) is a DecodeError.
/// Instantiated for every wire record.
template <class T> DecodeResult<T> Decode(std::string_view text);

/// Writes one record as a JSON object: every field, in declaration order, envelope first.
template <class T> std::string Encode(const T& record);

} // namespace Jovanta::Server::DataType

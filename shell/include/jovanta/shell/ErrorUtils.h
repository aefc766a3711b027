#pragma once

#include "jovanta/shell/ErrorCode.h"
#include "jovanta/wire/EnumUtils.h"

#include <optional>
#include <QString>

namespace Jovanta::Error {

/// Messages of error codes.
class ErrorUtils {
public:
    static constexpr const char* kUnknownError = "Unknown Error.";

    /// The message of the code `value` names; "Unknown Error." when absent or unknown.
    static QString GetErrorMessage(std::optional<int> value);
    static QString GetErrorMessage(ErrorCode code) {
        return GetErrorMessage(static_cast<int>(code));
    }
};

} // namespace Jovanta::Error

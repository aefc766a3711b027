/*
 * Turns an optional numeric code into the text shown for it, and answers with the one fixed
 * unknown-error text when the code is absent, undefined, or described only by an empty or
 * placeholder text.
 */
#include "jovanta/shell/ErrorUtils.h"

#include "jovanta/connection/QtText.h"

namespace Jovanta::Error {

QString ErrorUtils::GetErrorMessage(std::optional<int> value) {
    if (!value) {
        return QString::fromLatin1(kUnknownError);
    }
    const auto code = static_cast<ErrorCode>(*value);
    if (!Server::Enum::EnumUtils::IsDefined(code)) {
        return QString::fromLatin1(kUnknownError);
    }
    const std::string_view text = Server::Enum::EnumUtils::GetDescription(code);
    if (text.empty() || text == Server::Enum::EnumUtils::kUnknown) {
        return QString::fromLatin1(kUnknownError);
    }
    return ToQString(text);
}

} // namespace Jovanta::Error

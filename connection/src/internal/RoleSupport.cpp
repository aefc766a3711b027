/*
 * Supplies the logging callbacks a role falls back on for the open and error events.
 */
#include "internal/RoleSupport.h"

#include "internal/Log.h"

namespace Jovanta::Utility::Server::Internal {

JovantaServer::OpenFunction LoggingOpenCallback(const char* line) {
    // Captures the pointer, not the text, so line must outlive the callback, as a string literal
    // does.
    return [line] {
        qCInfo(lcConnection).noquote() << line;
    };
}

JovantaServer::ErrorFunction ErrorCallbackOrLogging(JovantaServer::ErrorFunction errorFunction,
                                                    const char* line) {
    if (errorFunction) {
        return errorFunction;
    }
    return [line](const std::string& message) {
        qCInfo(lcConnection).noquote() << line;
        qCInfo(lcConnection).noquote() << QString::fromStdString(message);
    };
}

} // namespace Jovanta::Utility::Server::Internal

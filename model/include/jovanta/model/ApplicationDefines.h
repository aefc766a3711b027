#pragma once

#include <string>
#include <string_view>

class QSettings;

namespace Jovanta::Model {

/// Deployment values of the moderator application. Each is a setting; a setting that is absent
/// keeps the built-in default. Nothing secret is kept here: the store password comes from the
/// moderator at login and lives in the credential store.
class ApplicationDefines {
public:
    /// The controller id every login passes.
    int TEST_CONNECTION_ID = 1;
    /// Host and port of the server. A value ending in "443" gives a secure ("wss") connection.
    std::string CONNECTION_SERVER = "server.jovanta.example:443";
    /// Scheme of the HTTP API on the same host and port.
    std::string CONNECTION_SERVER_SCHEMA = "https";
    /// Host and port of the image host that serves guest pictures; empty keeps the connection
    /// library's own setting.
    std::string IMAGE_SERVER;
    /// Scheme of the image host.
    std::string IMAGE_SERVER_SCHEMA = "https";
    /// The store code a screen logs in with when it is started on its own.
    std::string TEST_CONNECTION_STORECODE = "Jovanta001";
    /// A presenter remote's keys (Page Down, Right, Space) press the next button of a content
    /// screen; off where a keyboard's keys must do nothing of the kind.
    bool PRESENTER_REMOTE = true;

    /// Setting keys, for a settings file and for command-line options of the same names.
    static constexpr std::string_view kConnectionServerKey = "server/connection";
    static constexpr std::string_view kConnectionServerSchemaKey = "server/schema";
    static constexpr std::string_view kImageServerKey = "server/image";
    static constexpr std::string_view kImageServerSchemaKey = "server/imageSchema";
    static constexpr std::string_view kTestConnectionIdKey = "test/connectionId";
    static constexpr std::string_view kTestConnectionStorecodeKey = "test/storeCode";
    static constexpr std::string_view kPresenterRemoteKey = "input/presenterRemote";

    /// The defaults overridden by every key present in `settings`. A test connection id that is
    /// not a number keeps the default.
    static ApplicationDefines FromSettings(const QSettings& settings);

    /// The process-wide values (the defaults until SetCurrent is called). Safe from any thread.
    static ApplicationDefines Current();
    /// Replaces the process-wide values; the application calls it at start-up, before the model
    /// is first used.
    static void SetCurrent(ApplicationDefines defines);
};

} // namespace Jovanta::Model

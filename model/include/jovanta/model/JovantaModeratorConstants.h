#pragma once

namespace Jovanta::Model {

/// Fixed numbers of the moderator application.
struct JovantaModeratorConstants {
    struct NumberConstants {
        /// The wait before the login screen reads the login answer, in milliseconds (the name is
        /// historical: the value is 1000 ms, one second).
        static constexpr int LOGIN_WAIT_SECONDS = 1000;
    };
};

} // namespace Jovanta::Model

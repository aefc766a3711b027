#pragma once

namespace Jovanta::Rehearsal {

/// A fault the HTTP API or the image host injects into every answer until it is cleared.
struct HostFault {
    enum class Mode {
        None,  ///< answer normally
        Stall, ///< answer after `delayMs`
        Hang,  ///< never answer (the client times out)
        Error, ///< answer with status 500 and a body that is not JSON and not a picture
    };
    Mode mode = Mode::None;
    int delayMs = 0;
};

} // namespace Jovanta::Rehearsal

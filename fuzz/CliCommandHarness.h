#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Jovanta::Fuzz {

/// Feeds stdin lines to jovanta-cli's command reader as its main does, on a role whose client is
/// not connected, and checks what each line prints: nothing for a blank line, "close" and
/// "reconnect"; otherwise exactly one JSON line, an error that says what is wrong or the request
/// id of the request sent (an HTTP call prints its answer or an error once it ends). "quit" ends
/// the input. The first line names the role ("moderator", "controller", "screen", "manager",
/// "register"); anything else is the moderator and is read as a command too.
///
/// A QCoreApplication must exist. One rig serves any number of inputs.
class CliCommandRig {
public:
    CliCommandRig();
    ~CliCommandRig();
    CliCommandRig(const CliCommandRig&) = delete;
    CliCommandRig& operator=(const CliCommandRig&) = delete;

    /// The first broken promise, naming the line; nothing when every line kept them.
    std::optional<std::string> Feed(const std::uint8_t* data, std::size_t size);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Jovanta::Fuzz

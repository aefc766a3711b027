#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Jovanta::Fuzz {

/// Feeds server texts to a fresh moderator model through the moderator client's receive path
/// (dispatch, the model's handlers, the model), with no network, and checks after each text that
/// the model still keeps its promises: what it holds is what the rules make of what was received,
/// each flag was raised exactly when its rule says, and no query hands out a guest, party or
/// group that is not there.
///
/// The input is a sequence of lines, each one text as the server sends it, plus four additions
/// that let a sequence reach the states the moderator's own requests lead to:
/// - `@rid` inside a text stands for the request id the model awaits at that moment;
/// - a line `@send` makes the model send a request whose answer it awaits;
/// - a line `@controllers {json}` is the answer of a controller-list refresh;
/// - a line `@team <guest id> <team colour>` is the moderator's change of a guest's team, which
///   the model applies at its next read (after the next line), to a party list that arrived
///   meanwhile too.
///
/// A QCoreApplication must exist. One rig serves any number of inputs, each on a fresh model.
class ModelFeedRig {
public:
    ModelFeedRig();
    ~ModelFeedRig();
    ModelFeedRig(const ModelFeedRig&) = delete;
    ModelFeedRig& operator=(const ModelFeedRig&) = delete;

    /// The first broken promise, naming the line it followed; nothing when all were kept.
    std::optional<std::string> Feed(const std::uint8_t* data, std::size_t size);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Jovanta::Fuzz

#pragma once

namespace Jovanta::Utility {

/// A pause inside a script list: what came before is shown, then after `seconds` it is cleared and
/// the items after the pause follow as a new page.
struct WaitItem {
    float seconds = 0.0F;

    bool operator==(const WaitItem&) const = default;
};

} // namespace Jovanta::Utility

#pragma once

#include <mutex>

namespace Jovanta::Model {
class ModeratorModel;
}

namespace Jovanta::Model::internal {

/// Outlives the model in the callbacks it leaves with the client (notification handlers, refresh
/// completions). Holding the lock keeps the model from being destroyed; after destruction the
/// pointer is null and late callbacks do nothing. Recursive, because a handler may start a
/// refresh whose result is already complete and runs its continuation on the spot.
struct ModelGuard {
    std::recursive_mutex mutex;
    ModeratorModel* model = nullptr;

    template <class F> void With(F&& f) {
        std::lock_guard lock(mutex);
        if (model != nullptr) {
            f(*model);
        }
    }
};

} // namespace Jovanta::Model::internal

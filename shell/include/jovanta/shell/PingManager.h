#pragma once

#include "jovanta/platform/Subscription.h"

namespace Jovanta::Model {
class ModeratorModel;
}
namespace Jovanta::Platform {
class FrameLoop;
}

namespace Jovanta::ScreenTransition {

/// The liveness ticker: stores the connection's liveness in the model once per physics step.
class PingManager {
public:
    PingManager(Model::ModeratorModel& model, Platform::FrameLoop& loop);

private:
    Platform::Subscription m_step;
};

} // namespace Jovanta::ScreenTransition

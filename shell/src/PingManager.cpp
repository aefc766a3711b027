/*
 * Updates the model's alive state on every fixed step; the callback refers to the model, which
 * must outlive it.
 */
#include "jovanta/shell/PingManager.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/FrameLoop.h"

namespace Jovanta::ScreenTransition {

PingManager::PingManager(Model::ModeratorModel& model, Platform::FrameLoop& loop)
    : m_step(loop.OnFixedStep([&model] { model.UpdateIsAlive(); })) {}

} // namespace Jovanta::ScreenTransition

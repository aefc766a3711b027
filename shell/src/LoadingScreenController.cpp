/*
 * Turns a spinner bar inside a dialog a little on every frame. The controller is a Qt child of the
 * dialog's item, so it is deleted together with it and the caller of Attach need not do so.
 */
#include "jovanta/shell/LoadingScreenController.h"

#include "jovanta/platform/FrameLoop.h"

namespace Jovanta::ScreenTransition {

LoadingScreenController* LoadingScreenController::Attach(const Platform::UiElement& dialog,
                                                         Platform::FrameLoop& loop) {
    if (!dialog.IsValid()) {
        return nullptr;
    }
    return new LoadingScreenController(dialog, loop);
}

LoadingScreenController::LoadingScreenController(const Platform::UiElement& dialog,
                                                 Platform::FrameLoop& loop)
    : QObject(dialog.Item()), rotationBar(dialog.Find(QStringLiteral("Spinner/rotationBar"))),
      m_loop(loop), m_frame(loop.OnFrame([this] { Update(); })), m_awake(loop.KeepAwake()) {}

void LoadingScreenController::Update() {
    // Scaling by the frame time keeps the speed equal at any frame rate.
    rotationBar.SetRotation(rotationBar.Rotation() + kDegreesPerSecond * m_loop.DeltaTime());
}

} // namespace Jovanta::ScreenTransition

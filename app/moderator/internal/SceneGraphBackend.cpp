/*
 * Tells Qt Quick to use its software renderer when a throwaway OpenGL context cannot be had or its
 * renderer string names a CPU rasterizer; the probe needs the QGuiApplication to exist.
 */
#include "SceneGraphBackend.h"

#include <array>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 4> kRasterizers = {
        "llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"};
    for (std::string_view name : kRasterizers) {
        // Matched as a case-sensitive substring, since drivers add details after the name, as in
        // "llvmpipe (LLVM ...)".
        if (glRenderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

namespace {

/// Whether OpenGL here is missing or rasterized on the CPU; a context made and dropped at once.
bool OpenGlRunsOnTheCpu() {
    QOpenGLContext context;
    if (!context.create()) {
        return true;
    }
    // A context can only be made current on a surface, and this kind needs no window.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        return true;
    }
    // glGetString answers only while the context is current and may return null, which counts as
    // the CPU.
    const auto* renderer =
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const bool cpu = renderer == nullptr || IsSoftwareRasterizer(renderer);
    context.doneCurrent();
    return cpu;
}

} // namespace

void ChooseSceneGraphBackend() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return;
    }
    if (OpenGlRunsOnTheCpu()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

#pragma once

#include <string_view>

/// True for an OpenGL renderer string that names a rasterizer running on the CPU.
bool IsSoftwareRasterizer(std::string_view glRenderer);

/// Without a graphics processor, OpenGL is rasterized on the CPU and every frame costs the whole
/// window; Qt Quick's own software renderer then draws only what changed (the status bar's clock
/// once a second). Chooses it before the first window is made, unless QT_QUICK_BACKEND already
/// names a backend or the platform draws offscreen anyway.
void ChooseSceneGraphBackend();

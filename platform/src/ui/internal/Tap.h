#pragma once

class QQuickItem;

namespace Jovanta::Platform::Internal {

/// A finger's press and release at the centre of `item`, delivered as the window delivers any
/// tap: the element shows itself pressed and acts on release like under a finger, and whatever
/// guards a tap guards this too.
void Tap(QQuickItem* item);

} // namespace Jovanta::Platform::Internal

/*
 * Calls a stored handler unless the context object given with it is gone.
 */
#include "PressRelay.h"

namespace Jovanta::Platform::Internal {

void PressRelay::Fire() {
    if (m_hasContext && m_context.isNull()) {
        return;
    }
    m_handler();
}

} // namespace Jovanta::Platform::Internal

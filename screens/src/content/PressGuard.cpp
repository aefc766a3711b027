/*
 * Refuses button presses for a set time, using a timed step that opens the guard again.
 */
#include "jovanta/screens/content/PressGuard.h"

namespace Jovanta::Presenter {

void PressGuard::Close(double seconds) {
    m_start(WaitButtonClick(seconds));
}

bool PressGuard::Accept(double seconds) {
    if (!enableButtonClick) {
        return false;
    }
    Close(seconds);
    return true;
}

Platform::TimedStep PressGuard::WaitButtonClick(double waitTime) {
    enableButtonClick = false;
    const unsigned generation = ++m_generation;
    co_await Platform::Seconds(waitTime);
    // After Close(3) and another Close(3) one second later, the first wait meets a newer
    // generation and leaves the guard shut.
    if (generation == m_generation) {
        enableButtonClick = true;
    }
}

} // namespace Jovanta::Presenter

/*
 * Qt log messages land in one mutex-guarded list shared by all instances. Construction empties
 * that list and installs the handler, so a second live capture would wipe and then share the first
 * one's lines.
 */
#include "LogCapture.h"

namespace Jovanta::Testing {

namespace {
std::mutex g_mutex;
QStringList g_lines;
} // namespace

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
    m_previous = qInstallMessageHandler(&LogCapture::Handler);
}

// Restores the handler found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
}

// Messages are not passed on to m_previous, so the usual log output is silent meanwhile.
void LogCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard lock(g_mutex);
    g_lines.append(message);
}

QStringList LogCapture::lines() const {
    std::lock_guard lock(g_mutex);
    return g_lines;
}

int LogCapture::count(const QString& line) const {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_lines.count(line));
}

bool LogCapture::contains(const QString& part) const {
    std::lock_guard lock(g_mutex);
    for (const QString& line : g_lines) {
        if (line.contains(part)) {
            return true;
        }
    }
    return false;
}

} // namespace Jovanta::Testing

#pragma once

#include <mutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Jovanta::Testing {

/// Collects every log line of the process (all threads) while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    int count(const QString& line) const;
    bool contains(const QString& part) const;

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QtMessageHandler m_previous = nullptr;
};

} // namespace Jovanta::Testing

#pragma once

#include <functional>
#include <QObject>
#include <QPointer>

namespace Jovanta::Platform::Internal {

/// Forwards a button's press signal to a handler for as long as the handler's owner lives. The
/// relay is a child of the button, so it ends with the button.
class PressRelay : public QObject {
    Q_OBJECT
public:
    PressRelay(QObject* button, QObject* context, std::function<void()> handler)
        : QObject(button), m_context(context), m_hasContext(context != nullptr),
          m_handler(std::move(handler)) {}

public slots:
    void Fire();

private:
    QPointer<QObject> m_context;
    bool m_hasContext;
    std::function<void()> m_handler;
};

} // namespace Jovanta::Platform::Internal

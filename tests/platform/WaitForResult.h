#pragma once

#include "jovanta/connection/AsyncResult.h"

#include <memory>
#include <QEventLoop>
#include <QTimer>

namespace Jovanta::Platform::Testing {

// Runs the event loop until `result` is ready or 10 s have passed; true when ready.
template <class T> bool WaitForResult(const Utility::Server::AsyncResult<T>& result) {
    auto loop = std::make_shared<QEventLoop>();
    result.onReady([weak = std::weak_ptr<QEventLoop>(loop)] {
        if (auto alive = weak.lock()) {
            QMetaObject::invokeMethod(alive.get(), &QEventLoop::quit, Qt::QueuedConnection);
        }
    });
    QTimer::singleShot(10'000, loop.get(), &QEventLoop::quit);
    if (!result.isReady()) {
        loop->exec();
    }
    return result.isReady();
}

} // namespace Jovanta::Platform::Testing

#pragma once

#include "jovanta/platform/ObservableBool.h"

#include <mutex>
#include <vector>

namespace Jovanta::Testing {

/// Subscribes to a flag and keeps every value it was told, from any thread.
class FlagRecorder {
public:
    explicit FlagRecorder(Platform::ObservableBool& flag)
        : m_subscription(flag.Subscribe([this](bool value) {
              std::lock_guard lock(m_mutex);
              m_values.push_back(value);
          })) {}

    std::vector<bool> Values() const {
        std::lock_guard lock(m_mutex);
        return m_values;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<bool> m_values;
    Platform::Subscription m_subscription;
};

} // namespace Jovanta::Testing

#pragma once

#include "jovanta/platform/CredentialStore.h"

#include <memory>
#include <QString>

namespace Jovanta::Platform {

/// The credential store over the platform's secret service (QtKeychain). When the service cannot
/// be reached, a secret is kept for the session only and a log line says it will not be
/// remembered; it is never written anywhere in plain text instead.
class KeychainCredentialStore final : public CredentialStore {
public:
    /// `service` names this application's entries in the secret service.
    explicit KeychainCredentialStore(QString service);
    ~KeychainCredentialStore() override;

    Result Load(std::string_view key) override;
    std::string Get(std::string_view key) const override;
    Result Set(std::string_view key, std::string_view secret) override;
    Result Remove(std::string_view key) override;

private:
    struct State;
    QString m_service;
    std::shared_ptr<State> m_state;
};

} // namespace Jovanta::Platform

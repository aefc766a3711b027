#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/KeychainCredentialStore.h"
#include "jovanta/platform/SettingsPreferenceStore.h"
#include "jovanta/platform/SystemDeviceFacts.h"

namespace Jovanta::Model {

ModeratorModel& ModeratorModel::GetInstance() {
    // Never destroyed: the model lives as long as the process, and its collaborators with it.
    static auto* const instance = [] {
        auto* prefs = new Platform::SettingsPreferenceStore();
        auto* credentials =
            new Platform::KeychainCredentialStore(QStringLiteral("jovanta-moderator"));
        auto* device = new Platform::SystemDeviceFacts(*prefs);
        return new ModeratorModel(Utility::Server::JovantaModerator::GetInstance(), *prefs,
                                  *credentials, *device, ApplicationDefines::Current());
    }();
    return *instance;
}

} // namespace Jovanta::Model

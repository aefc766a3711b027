/*
 * Keeps named secrets in an in-memory session map and mirrors them to the system's secret service
 * through QtKeychain jobs. Set and Remove change the map at once and then start a job, Load starts
 * a read job whose callback fills the map, and Get looks at the map alone. A secret stored by an
 * earlier run is therefore not visible to Get until a Load has brought it in. The load callback
 * holds its own reference to the shared State, so it can still finish after the store is gone.
 */
#include "jovanta/platform/KeychainCredentialStore.h"

#include "internal/Logging.h"
#include "jovanta/connection/QtText.h"

#include <map>
#include <mutex>
#include <qt6keychain/keychain.h>

namespace Jovanta::Platform {

using Jovanta::ToQString;
using Jovanta::ToStdString;

struct KeychainCredentialStore::State {
    mutable std::mutex mutex;
    // The transparent comparator lets Get and Forget look up a string_view without building a
    // std::string first.
    std::map<std::string, std::string, std::less<>> session;
    // Counts Set and Remove calls, so a load that finishes after one of them does not bring
    // back an older secret.
    std::uint64_t changes = 0;

    void Put(const std::string& key, std::string secret) {
        std::lock_guard lock(mutex);
        ++changes;
        session.insert_or_assign(key, std::move(secret));
    }

    // Stores a loaded secret only if the counter still has the value noted when the load began.
    // For example, Load notes 4, a Set raises the counter to 5, and the older secret that then
    // arrives is dropped because 5 is not 4.
    void PutLoaded(const std::string& key, std::string secret, std::uint64_t changesAtStart) {
        std::lock_guard lock(mutex);
        if (changes == changesAtStart) {
            session.insert_or_assign(key, std::move(secret));
        }
    }

    std::uint64_t Changes() const {
        std::lock_guard lock(mutex);
        return changes;
    }

    // Counts the call even when the key is not in the map: a load of that key may still be under
    // way and must not put the secret back.
    void Forget(std::string_view key) {
        std::lock_guard lock(mutex);
        ++changes;
        if (const auto found = session.find(key); found != session.end()) {
            session.erase(found);
        }
    }
};

namespace {

// Never set insecure fallback: without a secret service a secret stays in memory only.
template <class Job> Job* MakeJob(const QString& service, std::string_view key) {
    // Nobody keeps this raw pointer: with auto-delete on, the job deletes itself once it has
    // finished, so it has to be started and must not be deleted by hand.
    auto* job = new Job(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(ToQString(key));
    return job;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service)), m_state(std::make_shared<State>()) {}

KeychainCredentialStore::~KeychainCredentialStore() = default;

CredentialStore::Result KeychainCredentialStore::Load(std::string_view key) {
    Result result;
    auto* job = MakeJob<QKeychain::ReadPasswordJob>(m_service, key);
    // Connected before start, so that the end of the job cannot be missed. The counter is read
    // here too, on the calling thread, which makes any later Set or Remove count as newer than
    // this load.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [state = m_state, result, name = std::string(key),
                      changesAtStart = m_state->Changes()](QKeychain::Job* done) {
                         auto* read = static_cast<QKeychain::ReadPasswordJob*>(done);
                         switch (read->error()) {
                         case QKeychain::NoError:
                             // The map is filled before the result completes, so code that reacts
                             // to Ok already finds the secret through Get.
                             state->PutLoaded(name, ToStdString(read->textData()), changesAtStart);
                             result.complete(CredentialStatus::Ok);
                             break;
                         case QKeychain::EntryNotFound:
                             result.complete(CredentialStatus::NotFound);
                             break;
                         default:
                             qCWarning(Detail::platformLog,
                                       "The secret service cannot be reached (%s): no stored "
                                       "\"%s\" is available in this session",
                                       qUtf8Printable(read->errorString()), name.c_str());
                             result.complete(CredentialStatus::Unavailable);
                             break;
                         }
                     });
    job->start();
    return result;
}

// Copies the secret while the lock is held, since another thread may replace or erase the entry
// right after. An unknown key gives an empty string, just as a secret stored empty does.
std::string KeychainCredentialStore::Get(std::string_view key) const {
    std::lock_guard lock(m_state->mutex);
    const auto found = m_state->session.find(key);
    return found != m_state->session.end() ? found->second : std::string();
}

CredentialStore::Result KeychainCredentialStore::Set(std::string_view key,
                                                     std::string_view secret) {
    // Goes first, so Get returns the new secret at once and keeps returning it when the write
    // below fails.
    m_state->Put(std::string(key), std::string(secret));
    Result result;
    auto* job = MakeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(ToQString(secret));
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [result, name = std::string(key)](QKeychain::Job* done) {
                         if (done->error() == QKeychain::NoError) {
                             result.complete(CredentialStatus::Ok);
                             return;
                         }
                         qCWarning(Detail::platformLog,
                                   "The secret service cannot be reached (%s): \"%s\" is kept for "
                                   "this session only and will not be remembered",
                                   qUtf8Printable(done->errorString()), name.c_str());
                         result.complete(CredentialStatus::Unavailable);
                     });
    job->start();
    return result;
}

CredentialStore::Result KeychainCredentialStore::Remove(std::string_view key) {
    // The session forgets the secret whatever the job reports. If the deletion fails, the stored
    // entry remains and a later Load can bring it back.
    m_state->Forget(key);
    Result result;
    auto* job = MakeJob<QKeychain::DeletePasswordJob>(m_service, key);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [result, name = std::string(key)](QKeychain::Job* done) {
                         switch (done->error()) {
                         case QKeychain::NoError:
                             result.complete(CredentialStatus::Ok);
                             break;
                         case QKeychain::EntryNotFound:
                             result.complete(CredentialStatus::NotFound);
                             break;
                         default:
                             qCWarning(Detail::platformLog,
                                       "The secret service cannot be reached (%s): a stored \"%s\" "
                                       "could not be deleted",
                                       qUtf8Printable(done->errorString()), name.c_str());
                             result.complete(CredentialStatus::Unavailable);
                             break;
                         }
                     });
    job->start();
    return result;
}

} // namespace Jovanta::Platform

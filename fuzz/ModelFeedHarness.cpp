#include "ModelFeedHarness.h"

#include "internal/ModelOracle.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/wire/JsonCodec.h"

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QDateTime>
#include <string_view>
#include <utility>
#include <vector>

namespace Jovanta::Fuzz {

namespace {

using internal::FlagCounts;

constexpr std::string_view kStoreCode = "S1";
constexpr std::string_view kDeviceId = "fuzz-tablet";
constexpr std::string_view kAwaitedToken = "@rid";
constexpr std::string_view kSendLine = "@send";
constexpr std::string_view kControllersLine = "@controllers ";
constexpr std::string_view kTeamLine = "@team ";
// Enough for every state the model has; longer inputs only slow the fuzzer down.
constexpr std::size_t kMaxTexts = 48;
// A party list whose pictures no host serves reaches the model after its failed fetches; far
// longer than that is a party list lost on its way.
constexpr auto kPartyListLimit = std::chrono::seconds(20);

// The receive entry of the moderator's connection, opened up for feeding texts without one.
class FedModerator final : public Utility::Server::JovantaModerator {
public:
    using JovantaModerator::JovantaModerator;
    void Receive(const std::string& text) { parentOnMessage(text); }
};

// Loopback port 1 refuses at once: the connection and every picture fetch fail without delay.
Model::ApplicationDefines UnreachableDefines() {
    Model::ApplicationDefines defines;
    defines.CONNECTION_SERVER = "127.0.0.1:1";
    defines.CONNECTION_SERVER_SCHEMA = "http";
    defines.IMAGE_SERVER = "127.0.0.1:1";
    defines.IMAGE_SERVER_SCHEMA = "http";
    return defines;
}

// Counts the raises of every flag the way the screens consume them: note the raise, reset the
// flag, so that the next raise notifies again.
class FlagWatch {
public:
    explicit FlagWatch(Model::ModeratorModel& model) {
        Watch(internal::kHasParties, model.HasParties(), [&model] { model.InitHasParties(); });
        Watch(internal::kAppInfoStatus, model.AppInfoStatus(),
              [&model] { model.InitAppInfoFlg(); });
        Watch(internal::kContentsInfoFlg, model.ContentsInfoFlg(),
              [&model] { model.InitContentsInfoFlg(); });
        Watch(internal::kQuizRankingAllStatus, model.QuizRankingAllStatus(),
              [&model] { model.InitQuizRankingAllFlg(); });
        Watch(internal::kEditTeamLeaderFlg, model.EditTeamLeaderFlg(),
              [&model] { model.InitEditTeamLeaderFlg(); });
        Watch(internal::kLoginResultTrigger, model.LoginResultTrigger(),
              [&model] { model.setLoginResultTrigger(false); });
        Watch(internal::kStoreMasterFlg, model.StoreMasterFlg(),
              [&model] { model.InitStoreMasterFlg(); });
        Watch(internal::kPartyClosedFlg, model.PartyClosedFlg(),
              [&model] { model.InitPartyClosedFlg(); });
    }

    FlagCounts Counts() const {
        std::lock_guard lock(m_mutex);
        return m_counts;
    }

    /// Waits until `HasParties` has been raised `count` times; false when it was not in time.
    bool WaitForPartyLists(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPartyListLimit,
                                  [&] { return m_counts[internal::kHasParties] >= count; });
    }

private:
    template <class Reset> void Watch(int flag, Platform::ObservableBool& property, Reset reset) {
        m_subscriptions.push_back(property.Subscribe([this, flag, reset](bool value) {
            if (!value) {
                return;
            }
            {
                std::lock_guard lock(m_mutex);
                ++m_counts[flag];
            }
            m_changed.notify_all();
            reset();
        }));
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    FlagCounts m_counts{};
    std::vector<Platform::Subscription> m_subscriptions;
};

std::vector<std::string> SplitLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && lines.size() < kMaxTexts) {
        const auto end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

// "<guest id> <team colour value>".
std::optional<std::pair<int, Server::Enum::TeamColor>> TeamChange(std::string_view args) {
    int guestId = 0;
    int team = 0;
    const char* end = args.data() + args.size();
    auto [afterGuest, guestError] = std::from_chars(args.data(), end, guestId);
    if (guestError != std::errc() || afterGuest == end || *afterGuest != ' ') {
        return std::nullopt;
    }
    auto [afterTeam, teamError] = std::from_chars(afterGuest + 1, end, team);
    if (teamError != std::errc() || afterTeam != end) {
        return std::nullopt;
    }
    return std::pair{guestId, static_cast<Server::Enum::TeamColor>(team)};
}

std::string WithAwaitedId(std::string text, const std::string& requestId) {
    for (auto at = text.find(kAwaitedToken); at != std::string::npos;
         at = text.find(kAwaitedToken, at + requestId.size())) {
        text.replace(at, kAwaitedToken.size(), requestId);
    }
    return text;
}

} // namespace

struct ModelFeedRig::Impl {
    Utility::Server::NetworkThread network;
    FedModerator client{network, Utility::Server::ConnectionSettings{},
                        Utility::Server::DeviceInfo::Fixed(std::string(kDeviceId), "")};
};

ModelFeedRig::ModelFeedRig() : m_impl(std::make_unique<Impl>()) {}

ModelFeedRig::~ModelFeedRig() {
    m_impl->client.Close();
}

std::optional<std::string> ModelFeedRig::Feed(const std::uint8_t* data, std::size_t size) {
    FedModerator& client = m_impl->client;
    Platform::MemoryPreferenceStore prefs;
    Platform::MemoryCredentialStore credentials;
    Platform::FixedDeviceFacts device{std::string(kDeviceId)};
    Model::ModeratorModel model(client, prefs, credentials, device, UnreachableDefines());
    // Every query that would start a controller refresh finds one in progress: no HTTP here.
    model.sendedApi = true;
    FlagWatch flags(model);
    internal::ModelOracle oracle{std::string(kStoreCode), std::string(kDeviceId)};

    model.InitSdk(1, std::string(kStoreCode), Utility::Server::ForceLogin::No);
    // Only the handlers are wanted: texts come from here, not from a connection.
    client.Close();
    oracle.Awaits(model.requestId());

    std::optional<std::string> problem;
    const auto lines = SplitLines(data, size);
    for (std::size_t i = 0; i < lines.size() && !problem; ++i) {
        const std::string& line = lines[i];
        if (line == kSendLine) {
            oracle.Awaits(model.EditRankingReverse(false));
        } else if (line.starts_with(kControllersLine)) {
            auto response = Server::DataType::Decode<Server::DataType::GetControllersResponse>(
                std::string_view(line).substr(kControllersLine.size()));
            if (!response) {
                continue;
            }
            model.HandleControllersResponse(response.value());
            oracle.ReceiveControllers(response.value());
        } else if (line.starts_with(kTeamLine)) {
            const auto change = TeamChange(std::string_view(line).substr(kTeamLine.size()));
            if (!change) {
                continue;
            }
            model.ChangeGuestTeam(change->first, change->second);
            oracle.ChangeGuestTeam(change->first, change->second);
            // Not read here: the change waits for the next read, after the next text.
            continue;
        } else {
            const std::string text = WithAwaitedId(line, model.requestId());
            const bool partyList = oracle.Receive(text);
            m_impl->network.invokeBlocking([&client, &text] { client.Receive(text); });
            if (partyList && !flags.WaitForPartyLists(oracle.raises()[internal::kHasParties])) {
                problem = "a party list never reached the model";
            }
        }
        if (!problem) {
            problem = oracle.Compare(model, flags.Counts());
        }
        if (problem) {
            problem = "after line " + std::to_string(i + 1) + ": " + *problem;
        }
    }
    // No party list of this input may reach the next input's model.
    flags.WaitForPartyLists(oracle.raises()[internal::kHasParties]);
    return problem;
}

} // namespace Jovanta::Fuzz

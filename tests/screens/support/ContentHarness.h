#pragma once

// A content screen over the screens harness: the demo-like world of the script tests fed through
// the loopback server, the screen opened as the main menu would, and helpers that play the
// server's contents notifications and read what the moderator sends.

#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/RowFactory.h"
#include "jovanta/screens/content/ScriptText.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "ScriptWorld.h"
#include "support/ScreensHarness.h"
#include "support/StubView.h"

#include <atomic>
#include <initializer_list>
#include <optional>
#include <vector>

namespace JovantaTest {

using Jovanta::Presenter::ContentCanvasPresenter;
using Jovanta::Presenter::RowFactory;
using Jovanta::Testing::ScriptWorld;

/// Script texts written as the tables of the script's lines give them, as the rows show them.
inline std::vector<QString> Styled(std::initializer_list<const char*> lines) {
    std::vector<QString> texts;
    for (const char* line : lines) {
        texts.push_back(Jovanta::Presenter::ScriptTextToStyledText(line));
    }
    return texts;
}

class ContentHarness : public ScreensHarness {
public:
    // A stand-in for the screens laid over a content screen: any overlay title whose template
    // exists will do.
    static constexpr ViewTitle kOverlay = ViewTitle::TeamQuizSetting;

    ContentHarness() : world(ScriptWorld::Full()) {
        // The server answers every contents command, as the service's does; a test of a press
        // left unanswered turns this off.
        server.onText = [this](QWebSocket* socket, const QString& text) {
            if (!answerContents) {
                return;
            }
            auto request = DataType::Decode<DataType::MngContentsRequest>(text.toStdString());
            if (!request ||
                request.value().act != Jovanta::Server::Enum::ActionType::MNG_CONTENTS) {
                return;
            }
            DataType::RecieveActiveApiResponse answer;
            answer.requestId = request.value().rid;
            answer.result = answerResult;
            socket->sendTextMessage(QString::fromStdString(DataType::Encode(answer)));
        };
        manager->RegisterView(kOverlay, [](auto& m) {
            auto view = std::make_unique<StubView>(m);
            view->withVideo = false;
            return view;
        });
    }

    /// Logs in, feeds the world's party, configuration, rankings and groups, and a contents
    /// record of `type` at `progress` with `status`.
    bool FeedWorld(Enum::ContentsType type, int progress, Enum::ContentsStatus status) {
        if (!OpenMainMenuByAutoLogin()) {
            return false;
        }
        DataType::RecievePartyInfo party;
        party.parties = std::vector{*world.party};
        server.Broadcast(party);
        DataType::RecievePartyConfig config;
        config.partyConfigs = std::vector{*world.config};
        server.Broadcast(config);
        DataType::RecieveRankingAllInfo ranking;
        ranking.ranking = *world.ranking;
        server.Broadcast(ranking);
        DataType::RecieveRankingGroupInfo groupRanking;
        groupRanking.ranking = *world.groupRanking;
        server.Broadcast(groupRanking);
        DataType::RecieveGroupQuiz groups;
        groups.groupQuizzes = {*world.groups};
        server.Broadcast(groups);
        return SendContents(type, progress, status) && EventsUntil([this] {
                   return model->partyId() == ScriptWorld::kPartyId &&
                          model->GetQuestion(1) != nullptr;
               });
    }

    /// Opens the content screen of `title` as the main menu does and runs its start.
    ContentCanvasPresenter* Open(ViewTitle title) {
        manager->SwitchState(title);
        Frame();
        // Watching the contents flag after the screen has subscribed: a notification counts as
        // delivered only once the screen has noted it.
        m_watch = model->ContentsInfoFlg().Subscribe([this](bool value) {
            if (value) {
                ++m_delivered;
            }
        });
        return Screen();
    }
    ContentCanvasPresenter* Screen() const {
        return manager->Views().empty()
                   ? nullptr
                   : dynamic_cast<ContentCanvasPresenter*>(manager->Views().front());
    }

    /// The server's contents notification; waits until the model holds it.
    bool SendContents(Enum::ContentsType type, int progress, Enum::ContentsStatus status) {
        return SendContents(*world.contents, type, progress, status);
    }
    /// The same from another world's contents record.
    bool SendContents(const DataType::Contents& contents, Enum::ContentsType type, int progress,
                      Enum::ContentsStatus status) {
        DataType::RecieveContentsInfo info;
        info.contents = contents;
        info.contents.currentType = type;
        info.contents.progress = progress;
        info.contents.status = status;
        const std::int64_t stamp = ++m_stamp;
        info.contents.lastUpdateTime = stamp;
        // A flag nobody has reset (a screen that follows no notification) is not raised again.
        const bool raised = m_watch.Active() && !model->ContentsInfoFlg().Value();
        const int delivered = m_delivered;
        server.Broadcast(info);
        // By its stamp: a repeat of the record held already must have arrived, too.
        return EventsUntil([this, stamp, raised, delivered] {
            const auto c = model->GetContents();
            return c && c->lastUpdateTime == stamp && (!raised || m_delivered > delivered);
        });
    }
    /// The notification, then one frame for the screen to render it.
    void Notify(Enum::ContentsType type, int progress, Enum::ContentsStatus status) {
        ASSERT_TRUE(SendContents(type, progress, status));
        Frame();
    }

    /// The texts of the shown rows.
    std::vector<QString> ShownTexts() const {
        std::vector<QString> texts;
        for (const auto& row : Screen()->ShownRows()) {
            texts.push_back(RowFactory::TextOf(row).Text());
        }
        return texts;
    }
    /// The script's lines of `progress` that a screen of `kinds` shows, as the rows show them.
    std::vector<QString> ScriptTexts(Enum::ContentsType type, int progress,
                                     std::vector<RowFactory::Kind> kinds) const {
        std::vector<QString> texts;
        for (const auto& item :
             Jovanta::Utility::FixedPhrases::GetContentsMessages(model->Facts(), type, progress)
                 .value) {
            const auto* line = std::get_if<Jovanta::Utility::ContentsMessage>(&item);
            if (line != nullptr &&
                std::find(kinds.begin(), kinds.end(), line->contentsMessageType()) != kinds.end()) {
                texts.push_back(Jovanta::Presenter::ScriptTextToStyledText(
                    line->message().value_or(std::string())));
            }
        }
        return texts;
    }
    /// Whether each shown row is dimmed.
    std::vector<bool> Dimmed() const {
        std::vector<bool> dimmed;
        for (const auto& row : Screen()->ShownRows()) {
            dimmed.push_back(RowFactory::Overlay(row).IsActiveInHierarchy());
        }
        return dimmed;
    }

    /// Every content command the server received, oldest first.
    std::vector<DataType::MngContentsRequest> SentContents() const {
        std::vector<DataType::MngContentsRequest> sent;
        for (const auto& text : server.received) {
            if (!text.contains(QStringLiteral("\"operation\":"))) {
                continue;
            }
            auto request = DataType::Decode<DataType::MngContentsRequest>(text.toStdString());
            if (request && request.value().act == Jovanta::Server::Enum::ActionType::MNG_CONTENTS) {
                sent.push_back(request.value());
            }
        }
        return sent;
    }
    /// Events for a moment, so that a request sent by mistake would arrive.
    void Settle() {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 150) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    UiElement Find(const QString& path) const { return Base().Find(path); }
    /// The top screen laid over the content screen, if any.
    Jovanta::ScreenTransition::GameBaseView* Overlay() const {
        const auto& views = manager->Views();
        return views.size() < 2 ? nullptr : views.back();
    }
    /// The title last asked for, and the option menu's data it was asked with.
    ViewTitle LastRequested() const {
        return manager->History().empty() ? ViewTitle::None
                                          : manager->History().front().GetSceneName();
    }
    std::optional<Jovanta::Utility::OptionModalInfo> LastOptionData() const {
        if (manager->History().empty()) {
            return std::nullopt;
        }
        const auto* info = std::any_cast<Jovanta::Utility::OptionModalInfo>(
            &manager->History().front().GetSceneAdditionData());
        return info != nullptr ? std::optional(*info) : std::nullopt;
    }

    ScriptWorld world;
    /// Whether and how the server answers the contents commands it receives.
    bool answerContents = true;
    Enum::ApiResult answerResult = Enum::ApiResult::SUCCESS;

private:
    std::int64_t m_stamp = 0;
    std::atomic<int> m_delivered{0};
    Jovanta::Platform::Subscription m_watch;
};

} // namespace JovantaTest

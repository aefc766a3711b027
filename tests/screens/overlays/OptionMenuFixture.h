#pragma once

// The option menu laid over a stand-in content screen, after a real login to the loopback server,
// with helpers that give the model a running content and read the requests the server received.

#include "jovanta/screens/overlays/OptionMenuCanvasPresenter.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "support/ScreensHarness.h"
#include "support/StubView.h"

#include <any>
#include <gtest/gtest.h>
#include <optional>
#include <QBuffer>
#include <QMouseEvent>
#include <string>
#include <vector>

namespace JovantaTest {

/// Windows are drawn in software, so a test can lay them out and grab them without a GPU.
class SoftwareRendering : public testing::Environment {
public:
    void SetUp() override { qputenv("QT_QUICK_BACKEND", "software"); }
};
inline testing::Environment* const kSoftwareRendering =
    testing::AddGlobalTestEnvironment(new SoftwareRendering);

using Jovanta::Presenter::OptionMenuCanvasPresenter;
using Jovanta::Utility::OptionModalInfo;
using OptionMenuType = Jovanta::Utility::Enum::OptionMenuType;
using ShowOptionButtonType = Jovanta::Utility::Enum::ShowOptionButtonType;

/// A question as the option menu reads it.
inline DataType::Question MakeQuestion(int point = 1,
                                       Enum::QuestionType kind = Enum::QuestionType::NORMAL,
                                       bool last = false, int choices = 4) {
    DataType::Question question;
    question.point = point;
    question.kind = kind;
    question.lastQuestion = last;
    for (int i = 0; i < choices; ++i) {
        question.choices.push_back({"choice " + std::to_string(i), ""});
    }
    return question;
}

/// `count` questions, the last one marked as such.
inline std::vector<DataType::Question> Questions(int count) {
    std::vector<DataType::Question> questions;
    for (int i = 1; i <= count; ++i) {
        questions.push_back(MakeQuestion(1, Enum::QuestionType::NORMAL, i == count));
    }
    return questions;
}

/// A small picture in Base64 PNG, as prizes arrive.
inline std::string PrizePicture(const QColor& color) {
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

class OptionMenuTest : public testing::Test {
protected:
    void SetUp() override {
        // Screens scale to the window as on the tablet, so a finger's place is inside it.
        h.window->contentItem()->setSize(h.window->size());
        ASSERT_TRUE(h.OpenMainMenuByAutoLogin());
        // The screen below is a plain one: the menu reaches the content screen only through the
        // model and the shared marks.
        h.manager->RegisterView(kBelow, [](auto& manager) {
            auto view = std::make_unique<StubView>(manager);
            view->withVideo = false;
            return view;
        });
        h.model->HandlePartyInfo(ScreensHarness::PartyInfo());
        h.manager->SwitchState(kBelow);
        h.Frame();
    }

    static constexpr ViewTitle kBelow = ViewTitle::Quiz;

public:
    // ---- What the model holds ---------------------------------------------------------------

    void SetContents(Enum::ContentsType type, int progress,
                     Enum::ContentsStatus status = Enum::ContentsStatus::WAIT_MODERATOR,
                     bool rankingReverse = false) {
        DataType::RecieveContentsInfo info;
        info.contents.partyId = kPartyId;
        info.contents.currentType = type;
        info.contents.progress = progress;
        info.contents.status = status;
        info.contents.rankingReverse = rankingReverse;
        h.model->HandleContentsInfo(info);
    }
    void SetConfig(std::vector<DataType::Question> questions, std::vector<std::string> rewards = {},
                   std::vector<DataType::Question> teamQuestions = {},
                   std::vector<std::string> teamRewards = {}, bool totalDisplay = false) {
        DataType::PartyConfig config;
        config.partyId = kPartyId;
        config.quiz.questions = std::move(questions);
        config.quiz.rewards = std::move(rewards);
        config.teamQuiz.questions = std::move(teamQuestions);
        config.teamQuiz.rewards = std::move(teamRewards);
        config.countShow.totalDisplay = totalDisplay;
        DataType::RecievePartyConfig message;
        message.partyConfigs = std::vector<DataType::PartyConfig>{config};
        h.model->HandlePartyConfig(message);
    }
    /// Results for questions 1 to `answered`; `ranked` display rows.
    void SetQuizResults(int answered, int ranked = 1) {
        DataType::RecieveRankingAllInfo info;
        info.ranking.partyId = kPartyId;
        for (int i = 0; i < answered; ++i) {
            info.ranking.detail.push_back({i, {}});
        }
        for (int i = 0; i < ranked; ++i) {
            info.ranking.display.push_back({i + 1, i + 1, 10, 1.0F});
        }
        h.model->HandleRankingAllInfo(info);
    }
    void SetGroupResults(int answered, int ranked = 1) {
        DataType::RecieveRankingGroupInfo info;
        info.ranking.partyId = kPartyId;
        for (int i = 0; i < answered; ++i) {
            info.ranking.detail.push_back({i, {}});
        }
        for (int i = 0; i < ranked; ++i) {
            info.ranking.display.push_back({i + 1, "g" + std::to_string(i), 10, 1.0F});
        }
        h.model->HandleRankingGroupInfo(info);
    }
    void SetTeamResults(int answered, std::vector<DataType::DisplayTeamQuizResult> display = {}) {
        DataType::RecieveRankingTeamInfo info;
        info.ranking.partyId = kPartyId;
        for (int i = 0; i < answered; ++i) {
            info.ranking.detail.push_back({i, {}});
        }
        info.ranking.display = std::move(display);
        h.model->HandleRankingTeamInfo(info);
    }

protected:
    // ---- The overlay ------------------------------------------------------------------------

    /// Opens the option menu as a content screen's option button does, and runs its first frame.
    OptionMenuCanvasPresenter* Open(OptionMenuType type, std::any data = {}) {
        h.manager->SwitchState(ViewTitle::OptionMenu, OptionModalInfo{type, std::move(data)});
        h.Frame();
        return Menu();
    }
    /// The newest live option menu, or none.
    OptionMenuCanvasPresenter* Menu() const {
        const auto& views = h.manager->Views();
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            if (auto* menu = dynamic_cast<OptionMenuCanvasPresenter*>(*it)) {
                return menu;
            }
        }
        return nullptr;
    }
    UiElement El(const QString& path) const {
        auto* menu = Menu();
        return menu != nullptr ? menu->Root().Find(path) : UiElement();
    }
    QString Text(const QString& path) const { return El(path).Text(); }
    bool Shown(const QString& path) const { return El(path).IsActiveInHierarchy(); }
    /// The one panel shown.
    QString ShownPanel() const {
        QString shown;
        for (const char* panel :
             {"ButtonMenu", "Operation", "Confirmation", "ButtonList", "AdLibMenu"}) {
            if (Shown(QStringLiteral("ModalPanel/") + panel)) {
                shown += (shown.isEmpty() ? "" : "+") + QString::fromLatin1(panel);
            }
        }
        return shown;
    }

    // ---- Real input -------------------------------------------------------------------------

    /// Lays out what changed, as a rendered frame does: rows added to a column get their places.
    void Layout() { static_cast<void>(h.window->grabWindow()); }

    void Mouse(const UiElement& element, QEvent::Type type) {
        ASSERT_TRUE(element.IsValid()) << element.Path().toStdString();
        Layout();
        QQuickItem* item = element.Item();
        const QPointF scene = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const bool down = type == QEvent::MouseButtonPress;
        QMouseEvent event(type, scene, scene, h.window->mapToGlobal(scene), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.window.get(), &event);
    }
    /// A finger's tap at the element's place on the window.
    void Tap(const UiElement& element) {
        Mouse(element, QEvent::MouseButtonPress);
        Mouse(element, QEvent::MouseButtonRelease);
        Pump();
    }

    // ---- What reached the server ------------------------------------------------------------

    template <class Request> std::vector<Request> Sent() const {
        std::vector<Request> sent;
        const Request probe;
        for (const QString& text : h.server.received) {
            auto decoded = DataType::Decode<Request>(text.toStdString());
            if (decoded.ok() && decoded.value().act == probe.act) {
                sent.push_back(std::move(decoded).value());
            }
        }
        return sent;
    }
    /// Waits for the `count`-th request of a kind and gives it.
    template <class Request> std::optional<Request> Await(std::size_t count = 1) {
        if (!h.EventsUntil([&] { return Sent<Request>().size() >= count; }, 5000)) {
            return std::nullopt;
        }
        return Sent<Request>()[count - 1];
    }

    ScreensHarness h;
};

} // namespace JovantaTest

// The team quiz run whole in the real application against the stand-in server, by mouse: the
// main menu's start, the automatic team building, the leader setting with one leader changed, every
// step of the team quiz (the repeated-hits question included) with its member list to the ending,
// and the quit confirmation back to the main menu. At every step the screen shows the script's
// lines for the server's progress code.

#include "jovanta/screens/content/TeamQuizCanvasPresenter.h"
#include "jovanta/screens/menu/LeaderSettingCanvasPresenter.h"
#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "support/ModeratorDriver.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <set>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Presenter::LeaderSettingCanvasPresenter;
using Jovanta::Presenter::OptionListCanvasPresenter;
using Jovanta::Presenter::RowFactory;
using Jovanta::Presenter::TeamQuizCanvasPresenter;
using Jovanta::Server::Enum::ContentsOperationType;
using Jovanta::Server::Enum::ContentsStatus;
using Jovanta::Server::Enum::ContentsType;
using JovantaE2e::ModeratorDriver;

const std::vector<RowFactory::Kind> kKinds{RowFactory::Kind::AUTO_READING,
                                           RowFactory::Kind::MODERATOR_READING,
                                           RowFactory::Kind::INSTRUCTION};

std::string Listing(const std::vector<QString>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += "  " + line.toStdString() + "\n";
    }
    return out;
}

class TeamQuizRehearsal : public testing::Test {
protected:
    LeaderSettingCanvasPresenter* LeaderSetting() const {
        const auto& views = d.app->Manager().Views();
        return views.size() < 2 ? nullptr
                                : dynamic_cast<LeaderSettingCanvasPresenter*>(views.back());
    }
    UiElement InLeaderSetting(const QString& path) const {
        const auto* screen = LeaderSetting();
        return screen != nullptr ? screen->Root().Find(path) : UiElement();
    }
    /// The leader setting has settled: no wait, no table being built.
    bool LeaderSettingReady() const {
        const auto* screen = LeaderSetting();
        return screen != nullptr && screen->InitEnd() && !screen->IsBuilding() &&
               !screen->Root().Find("DataCheckLoadingModal").IsValid();
    }

    /// The script's pages of lines at `progress` as the model now stands, as rows show them.
    std::vector<std::vector<QString>> ScriptPages(int progress) const {
        std::vector<std::vector<QString>> pages(1);
        for (const auto& item : Jovanta::Utility::FixedPhrases::GetContentsMessages(
                                    d.app->Model().Facts(), ContentsType::TEAM_QUIZ, progress)
                                    .value) {
            if (std::holds_alternative<Jovanta::Utility::WaitItem>(item)) {
                pages.emplace_back();
                continue;
            }
            const auto& line = std::get<Jovanta::Utility::ContentsMessage>(item);
            if (std::find(kKinds.begin(), kKinds.end(), line.contentsMessageType()) !=
                kKinds.end()) {
                pages.back().push_back(Jovanta::Presenter::ScriptTextToStyledText(
                    line.message().value_or(std::string())));
            }
        }
        return pages;
    }

    OptionListCanvasPresenter* OptionList() const {
        const auto& views = d.app->Manager().Views();
        return views.size() < 2 ? nullptr : dynamic_cast<OptionListCanvasPresenter*>(views.back());
    }

    /// The member list the option button offers once the teams are built: every guest who takes
    /// part, with the team's name, sorted again by the order button, then closed.
    void CheckMemberList() {
        ASSERT_TRUE(d.Press(TeamQuizCanvasPresenter::kOptionLabel));
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto* list = OptionList();
            return list != nullptr && list->InitEnd() && list->IsOpen();
        }));
        const auto* rows = OptionList()->Rows();
        std::size_t taking = 0;
        for (const auto& guest : d.app->Model().GetGuests()) {
            taking += guest->team != Jovanta::Server::Enum::TeamColor::NO_ENTRY ? 1 : 0;
        }
        EXPECT_EQ(static_cast<std::size_t>(rows->Count()), taking);
        EXPECT_EQ(OptionList()->Root().Find("ModalPanel/TitlePanel/Title").Text(), "リスト");
        const QStringList colours{"赤", "青", "黄", "緑", "紫", "橙"};
        // Guests without a controller took no part in the team building.
        for (int row = 0; row < rows->Count(); ++row) {
            if (rows->Value(row, "number").toString() != "未") {
                EXPECT_TRUE(colours.contains(rows->Value(row, "last").toString()))
                    << rows->Value(row, "name").toString().toStdString() << " has no team";
            }
        }
        // The rows on screen show what the list holds.
        const UiElement first = OptionList()->RowElement(0);
        EXPECT_EQ(first.Find("NameColumn").Text(), rows->Value(0, "name").toString());
        EXPECT_EQ(first.Find("LastColumn").Text(), rows->Value(0, "last").toString());
        ASSERT_TRUE(d.Press(QStringLiteral("コントローラー順")));
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            return OptionList()->Root().Find("ModalPanel/Panel/OrderButton/Text").Text() ==
                   "氏名順";
        }));
        d.Screenshot(QStringLiteral("team_quiz_member_list.png"));
        ASSERT_TRUE(d.Press(QStringLiteral("閉じる")));
        ASSERT_TRUE(ModeratorDriver::Until([&] { return OptionList() == nullptr; }));
    }

    ModeratorDriver d;
};

TEST_F(TeamQuizRehearsal, WholeTeamQuiz_FromMenuThroughLeaderChange_ScriptLinesAtEveryStep) {
    ASSERT_TRUE(d.Start());

    // ---- Main menu: the team quiz's launch dialog and its start -----------------------------
    ASSERT_TRUE(d.Press(QStringLiteral("チーム対抗クイズ")));
    const UiElement count =
        d.Base().Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText");
    const QRegularExpression players(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
    ASSERT_TRUE(ModeratorDriver::Until([&] { return players.match(count.Text()).hasMatch(); }));
    ASSERT_TRUE(d.Press(QStringLiteral("スタート")));

    // ---- Team building, then the leader setting -----------------------------------------------
    ASSERT_TRUE(ModeratorDriver::Until([&] { return LeaderSettingReady(); }))
        << "no settled leader setting over " << d.Base().Name().toStdString();
    for (const auto& guest :
         d.app->Model().FilterGuestsByController(d.app->Model().GetGuests(), true)) {
        EXPECT_NE(guest->team, Jovanta::Server::Enum::TeamColor::NO_SETTING)
            << "guest " << guest->guestId << " has no team after the team building";
    }
    const auto leaders = d.app->Model().GetLeaders(false);
    ASSERT_GE(leaders.size(), 2U);
    const UiElement table =
        InLeaderSetting("ModalPanel/LeaderSetting/LeaderPanel/LeaderTable/Content");
    ASSERT_EQ(table.Children().size(), leaders.size());
    d.Screenshot(QStringLiteral("team_quiz_leader_setting.png"));

    // The first team's leader is handed to another attending member.
    const auto team = leaders.front()->team;
    const int oldLeader = leaders.front()->guestId;
    d.Click(table.Children().front().Find("ButtonArea/ChangeButton"));
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        return LeaderSettingReady() &&
               InLeaderSetting("ModalPanel/LeaderChange").IsActiveInHierarchy();
    }));
    const auto& members = LeaderSetting()->Members();
    UiElement choice;
    int newLeader = 0;
    for (int row = 0; row < members.Count(); ++row) {
        const int guestId = members.Value(row, "guestId").toInt();
        if (guestId != oldLeader) {
            choice = LeaderSetting()->MemberElement(row);
            newLeader = guestId;
            break;
        }
    }
    ASSERT_TRUE(choice.IsValid()) << "no other member to lead";
    d.Click(choice);
    ASSERT_TRUE(
        ModeratorDriver::Until([&] { return LeaderSetting()->NewLeaderGuestId() == newLeader; }));
    d.Screenshot(QStringLiteral("team_quiz_leader_change.png"));
    ASSERT_TRUE(d.Press(QStringLiteral("決定")));
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        const auto leader = d.app->Model().GetTeamLeader(team, false);
        return leader && leader->guestId == newLeader && LeaderSettingReady() &&
               InLeaderSetting("ModalPanel/LeaderSetting").IsActiveInHierarchy();
    })) << "the new leader is not confirmed";
    const auto newLeaderGuest = d.app->Model().GetGuest(newLeader);
    ASSERT_TRUE(newLeaderGuest);
    EXPECT_EQ(table.Children().front().Find("LeaderName").Text(),
              QString::fromStdString(newLeaderGuest->name));
    const auto oldLeaderGuest = d.app->Model().GetGuest(oldLeader);
    ASSERT_TRUE(oldLeaderGuest);
    EXPECT_EQ(oldLeaderGuest->teamLeader, 0);
    ASSERT_TRUE(LeaderSetting()->EnableProceed());
    d.Screenshot(QStringLiteral("team_quiz_leader_changed.png"));
    ASSERT_TRUE(d.Press(QStringLiteral("OK")));

    // ---- The team quiz, step by step ----------------------------------------------------------
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        const auto* screen = d.Content();
        return screen != nullptr && screen->InitEnd() &&
               screen->GetContentsType() == ContentsType::TEAM_QUIZ;
    })) << "on "
        << d.Base().Name().toStdString();
    std::vector<QString> kept;
    std::set<int> visited;
    int steps = 0;
    for (;;) {
        // The lines of a step the screen first shows while the step still plays.
        std::vector<std::vector<QString>> playing;
        int playingCode = -1;
        Jovanta::Model::Ref<Jovanta::Server::DataType::Contents> c;
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            c = d.app->Model().GetContents();
            if (c && c->status == ContentsStatus::STARTED && c->progress != playingCode) {
                playingCode = c->progress;
                playing = ScriptPages(c->progress);
            }
            return c && (c->status == ContentsStatus::WAIT_MODERATOR ||
                         c->status == ContentsStatus::DONE);
        })) << "the server stopped after "
            << steps << " steps";
        const int code = c->progress;
        const bool keeps = View::TeamQuizController::StopUpdateContents(code);
        // The screen shows a page of the script: the first page of the step as it played, or
        // the page the script gives now that the server waits, computed again while waiting so
        // that it reads the newest controller list. The leader's choice reaches the model only
        // with a refresh after it, so a page computed while that step played may not hold it.
        std::vector<std::vector<QString>> expected;
        EXPECT_TRUE(ModeratorDriver::Until(
            [&] {
                expected.clear();
                if (keeps) {
                    expected.push_back(kept);
                } else {
                    if (playingCode == code && !View::TeamQuizController::ShowsChosenButton(code)) {
                        expected.push_back(playing.front());
                    }
                    expected.push_back(ScriptPages(code).front());
                }
                return std::find(expected.begin(), expected.end(), d.LinesOnScreen()) !=
                       expected.end();
            },
            3000))
            << "at code " << code << " the screen shows\n"
            << Listing(d.LinesOnScreen()) << "instead of\n"
            << Listing(expected.back());
        kept = d.LinesOnScreen();
        std::string where;
        EXPECT_TRUE(ModeratorDriver::Until([&] { return d.FirstLineInView(&where); }, 3000))
            << "at code " << code << " " << where;
        if (c->status == ContentsStatus::WAIT_MODERATOR) {
            EXPECT_TRUE(ModeratorDriver::Until([&] {
                return d.ButtonLabelled(TeamQuizCanvasPresenter::kNextLabel).IsInteractable();
            })) << "次へ stays unusable at code "
                << code;
        }
        if (visited.empty() || code == 20 || code == 1030 || code == 103150 || code == 200020 ||
            code == TeamQuizCanvasPresenter::kEndingProgress) {
            d.Screenshot(QStringLiteral("team_quiz_%1.png").arg(code));
        }
        if (code == 30 && c->status == ContentsStatus::WAIT_MODERATOR) {
            ASSERT_NO_FATAL_FAILURE(CheckMemberList());
        }
        visited.insert(code);
        if (code == TeamQuizCanvasPresenter::kEndingProgress && c->status == ContentsStatus::DONE) {
            break;
        }
        ASSERT_LT(++steps, 400) << "the team quiz does not end";
        const int sentBefore = d.CountSent(ContentsOperationType::NEXT);
        ASSERT_TRUE(d.Press(TeamQuizCanvasPresenter::kNextLabel))
            << "no usable 次へ at code " << code;
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            const auto now = d.app->Model().GetContents();
            return d.CountSent(ContentsOperationType::NEXT) == sentBefore + 1 && now &&
                   (now->progress != code || now->status != c->status);
        })) << "the press at code "
            << code << " moved nothing";
    }
    std::string codes;
    for (int code : visited) {
        codes += " " + std::to_string(code);
    }
    EXPECT_TRUE(visited.contains(1000) && visited.contains(6070)) << "questions missing:" << codes;
    EXPECT_TRUE(visited.contains(103100) && visited.contains(103150) && visited.contains(103166) &&
                visited.contains(103230))
        << "the repeated-hits question was not played:" << codes;
    EXPECT_TRUE(visited.contains(200000)) << "no results:" << codes;

    // ---- The ending: "次へ" asks to quit, Yes ends the content normally -----------------------
    ASSERT_TRUE(d.Press(TeamQuizCanvasPresenter::kNextLabel));
    ASSERT_TRUE(d.Press(QStringLiteral("はい")));
    ASSERT_TRUE(ModeratorDriver::Until([&] { return d.Base().Name() == "MainMenuCanvas"; }));
    // The request travels on its own thread: the menu may open before the server has it.
    ASSERT_TRUE(ModeratorDriver::Until([&] {
        return d.CountSent(ContentsOperationType::END) == 1;
    })) << "no END at the server";
    const auto sent = d.SentContents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, ContentsType::TEAM_QUIZ);
    EXPECT_EQ(sent.back().operation, ContentsOperationType::END);
    EXPECT_EQ(sent.back().progress, 0);
    ModeratorDriver::RunFor(300);
    d.Screenshot(QStringLiteral("team_quiz_back_to_menu.png"));
}

} // namespace

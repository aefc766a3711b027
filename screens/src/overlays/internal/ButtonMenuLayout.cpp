/*
 * Works out the face of the option button menu from a layout kind and a few facts about the
 * running content. LayoutButtonMenu takes labelled but hidden buttons from StartState, lets one
 * switch branch relabel and show some of them, then applies the group quiz rule last. The helpers
 * change the menu passed to them by reference, and nothing is kept between calls.
 */
#include "ButtonMenuLayout.h"

namespace Jovanta::Presenter::Internal {

using Server::Enum::ContentsType;
using Utility::Enum::ShowOptionButtonType;

namespace {

// Indexes into ButtonMenuLayout::buttons, in the same order as the paths from
// OptionMenuPaths::OptionButtonPaths.
enum Slot { B1 = 0, B2 = 1, B3 = 2, B4 = 3 };

// A quiz needs more questions than this before an interim ranking is offered.
constexpr int kInterimRankingMinQuestions = 3;

// Buttons start hidden but labelled, so a branch that only sets `shown` still gets a usable title.
ButtonMenuLayout StartState() {
    ButtonMenuLayout menu;
    menu.buttons[B1] = {false, QStringLiteral("順位確認"),
                        QStringLiteral("（このタブレットにのみ表示）")};
    menu.buttons[B2] = {false, QStringLiteral("中間発表"), QStringLiteral("（スクリーンに表示）")};
    menu.buttons[B3] = {false, QStringLiteral("ボーナス問題"),
                        QStringLiteral("（次の問題の得点２倍）")};
    menu.buttons[B4] = {false, QStringLiteral("最終問題にスキップ"), QString()};
    return menu;
}

void OneRowOnly(ButtonMenuLayout& menu) {
    menu.explanationShown = false;
    menu.menu2Shown = false;
}

// Both strings must be null-terminated, as no length is passed. A press dispatches on the title,
// so new wording here also changes what the press is matched against.
void Relabel(OptionButtonFace& face, const char16_t* title, const char16_t* text) {
    face.title = QString::fromUtf16(title);
    face.text = QString::fromUtf16(text);
}

// B3 for the next question: the reversal chance when it is the last one, else the bonus.
void ShowNextQuestion(ButtonMenuLayout& menu, const ButtonMenuFacts& facts) {
    if (!facts.nextExists) {
        return;
    }
    menu.buttons[B3].shown = true;
    if (facts.nextIsLast) {
        Relabel(menu.buttons[B3], u"最終問題", u"（逆転チャンスの設定）");
    }
}

// The skip button has no caption, so its text object is switched off too.
void ShowSkip(ButtonMenuLayout& menu) {
    menu.buttons[B4].shown = true;
    menu.buttons[B4].textShown = false;
}

void LayoutTwo(ButtonMenuLayout& menu, const ButtonMenuFacts& facts) {
    Relabel(menu.buttons[B2], u"賞品紹介", u"（賞品をスクリーンで紹介）");
    OneRowOnly(menu);
    menu.buttons[B1].shown = true;
    switch (facts.contents) {
    case ContentsType::TEAM_QUIZ:
        menu.buttons[B1].title = QStringLiteral("チーム順位確認");
        // Without prizes there is nothing to present, so a count of 0 leaves only B1.
        menu.buttons[B2].shown = facts.rewardCount > 0;
        break;
    case ContentsType::QUIZ:
    case ContentsType::GROUP_QUIZ:
        menu.buttons[B2].shown = facts.rewardCount > 0;
        break;
    default:
        break;
    }
}

void LayoutFour(ButtonMenuLayout& menu, const ButtonMenuFacts& facts) {
    switch (facts.contents) {
    case ContentsType::TEAM_QUIZ:
        menu.buttons[B1].title = QStringLiteral("チーム順位確認");
        menu.buttons[B1].shown = true;
        // ShowNextQuestion alone would also offer the bonus before an ordinary question; this
        // check limits the team quiz to the last one.
        if (facts.nextExists && facts.nextIsLast) {
            ShowNextQuestion(menu, facts);
        }
        ShowSkip(menu);
        break;
    case ContentsType::QUIZ:
    case ContentsType::GROUP_QUIZ: {
        // With a ranking row present, 4 questions give an interim ranking and 3 do not.
        const bool interim =
            facts.questionCount > kInterimRankingMinQuestions && facts.hasRankingDisplay;
        menu.buttons[B2].shown = interim;
        ShowNextQuestion(menu, facts);
        menu.buttons[B1].shown = true;
        ShowSkip(menu);
        if (facts.contents == ContentsType::GROUP_QUIZ) {
            // An empty string still sets the optional and so blanks the caption, whereas leaving
            // it unset would keep the template's.
            menu.explanation = interim ? QStringLiteral("中間発表") : QString();
        }
        break;
    }
    default:
        menu.buttons[B1].shown = true;
        ShowSkip(menu);
        break;
    }
}

} // namespace

ButtonMenuLayout LayoutButtonMenu(ShowOptionButtonType layout, const ButtonMenuFacts& facts) {
    ButtonMenuLayout menu = StartState();
    switch (layout) {
    case ShowOptionButtonType::TWO:
        LayoutTwo(menu, facts);
        break;
    case ShowOptionButtonType::TWO_INDIV:
        Relabel(menu.buttons[B1], u"個人発表／順位確認", u"（ゲストをスクリーンで紹介）");
        Relabel(menu.buttons[B2], u"賞品紹介", u"（賞品をスクリーンで紹介）");
        OneRowOnly(menu);
        menu.buttons[B1].shown = true;
        menu.buttons[B2].shown = true;
        break;
    case ShowOptionButtonType::TWO_REVERSE:
        Relabel(menu.buttons[B1], u"個人発表", u"（ゲストをスクリーンで紹介）");
        Relabel(menu.buttons[B2], u"発表順入替", u"（1位と2位の発表順を入れ替える）");
        OneRowOnly(menu);
        menu.buttons[B1].shown = true;
        menu.buttons[B2].shown = true;
        break;
    case ShowOptionButtonType::THREE:
        menu.buttons[B1].shown = true;
        ShowNextQuestion(menu, facts);
        ShowSkip(menu);
        break;
    case ShowOptionButtonType::FOUR:
        LayoutFour(menu, facts);
        break;
    // An unlisted layout returns the start state: no button shown, second row and explanation
    // still on.
    default:
        break;
    }
    // The group quiz has no ranking list on the tablet.
    if (facts.contents == ContentsType::GROUP_QUIZ) {
        // Must stay after the switch, because the branches above show B1 without regard to the
        // group quiz.
        menu.buttons[B1].shown = false;
    }
    return menu;
}

} // namespace Jovanta::Presenter::Internal

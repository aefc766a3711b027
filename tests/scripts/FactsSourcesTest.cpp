// The scripts read facts that come either from the live model, fed by the server's
// notifications, or straight from records (the stand-in, the preview, these tests). Both must
// give every script the same answers at every code.

#include "jovanta/scripts/CountShowController.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/GroupQuizController.h"
#include "jovanta/scripts/QuizController.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "NotificationFeed.h"
#include "ScriptWorld.h"
#include "TeamQuizWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Model::ModelFacts;
using Server::Enum::ContentsStatus;
using Server::Enum::ContentsType;
using Answers = std::vector<std::string>;

// Answers are compared as text, so a flag is spelled out as a word. In the listing of a failure it
// then reads like the rendered lines around it.
std::string Flag(bool value) {
    return value ? "yes" : "no";
}

// Some team quiz answers carry requests to the model beside their value. Writing both flags as one
// string lets a source that gives the right value but asks for a different refresh or clear still
// count as differing.
std::string Requests(const Model::ModelRequests& r) {
    return "refresh " + Flag(r.refreshControllers) + ", clear " + Flag(r.clearSendedApi);
}

// Puts the answers to one code into a single flat list, which is compared by position. Both
// sources go through this same function, so the order is free, but a question added here is at
// once asked of both.
Answers Quiz(const ModelFacts& f, int code) {
    using View::QuizController;
    auto answers = Render(QuizController::GetQuizMessages(f, code));
    answers.push_back(Describe(QuizController::GetNextButtonInfo(f, code)));
    answers.push_back(Describe(QuizController::GetOptionButtonInfo(f, code)));
    answers.push_back(Flag(QuizController::GetActivateOption(f, code)));
    answers.push_back(Flag(QuizController::IsAdlibQuiz(f, code)));
    answers.push_back(Flag(QuizController::CanStartContents(f).first));
    answers.push_back(QuizController::GetPartyTypeMessage(f));
    return answers;
}

// GetActivateOption, CanStartContents and GetPartyTypeMessage are not asked here; the group quiz's
// own tests check them on facts from records.
Answers GroupQuiz(const ModelFacts& f, int code) {
    using View::GroupQuizController;
    auto answers = Render(GroupQuizController::GetQuizMessages(f, code));
    answers.push_back(Describe(GroupQuizController::GetNextButtonInfo(f, code)));
    answers.push_back(Describe(GroupQuizController::GetOptionButtonInfo(f, code)));
    answers.push_back(Flag(GroupQuizController::IsAdlibQuiz(f, code)));
    return answers;
}

// Both button calls return lists, so their entries are appended one by one. A list that is longer
// from one source changes the length of the answers and shows as a difference.
Answers CountShow(const ModelFacts& f, int code) {
    using View::CountShowController;
    auto answers = Render(CountShowController::GetCountShowMessages(f, code));
    for (const auto& list : {CountShowController::GetNextButtonInfo(f, code),
                             CountShowController::GetEffectButtonInfo(f, code)}) {
        const auto rendered = Render(list);
        answers.insert(answers.end(), rendered.begin(), rendered.end());
    }
    answers.push_back(Flag(CountShowController::GetActivateEffect(f, code)));
    return answers;
}

// Each result here pairs a value with model requests, and both halves go into the answers. The
// results are kept in named locals because the loop over the requests takes their addresses.
Answers TeamQuiz(const ModelFacts& f, int code) {
    using View::TeamQuizController;
    const auto lines = TeamQuizController::GetTeamQuizMessages(f, code);
    const auto next = TeamQuizController::GetNextButtonInfo(f, code);
    const auto option = TeamQuizController::GetOptionButtonInfo(f, code);
    auto answers = Render(lines.value);
    for (const auto& list : {next.value, option.value}) {
        const auto rendered = Render(list);
        answers.insert(answers.end(), rendered.begin(), rendered.end());
    }
    for (const auto* requests : {&lines.requests, &next.requests, &option.requests}) {
        answers.push_back(Requests(*requests));
    }
    answers.push_back(Flag(TeamQuizController::IsAdlibQuiz(f, code)));
    const auto check = TeamQuizController::CanStartContents(f);
    answers.push_back(Flag(check.value.first) + ", " + Requests(check.requests));
    return answers;
}

// Both ends are included: Span(-1, 700) gives 702 codes. When `from` is greater than `to`, the
// result is empty.
std::vector<int> Span(int from, int to) {
    std::vector<int> codes;
    for (int code = from; code <= to; ++code) {
        codes.push_back(code);
    }
    return codes;
}

TEST(ScriptFacts, FromRecordsAndFromTheFedModel_SameAnswersAtEveryCode) {
    struct Case {
        const char* content;
        std::function<Model::ModelRecords(ContentsStatus)> records;
        std::vector<int> codes;
        std::function<Answers(const ModelFacts&, int)> ask;
    };
    // Builds a new world on each call, so the status set for one run does not carry over into the
    // next.
    const auto scriptWorld = [](ContentsStatus status) {
        auto world = ScriptWorld::Full();
        world.contents->status = status;
        return world.Records();
    };
    const auto teamWorld = [](ContentsStatus status) {
        auto world = TeamQuizWorld::Full();
        world.contents->status = status;
        return world.Records();
    };
    // The team quiz is asked over four separate ranges, 702 + 10011 + 1000 + 111 = 11824 codes;
    // the gaps between them are not asked. A new step outside these ranges needs its own span
    // here.
    std::vector<int> teamCodes = Span(-1, 700);
    for (const auto& span : {Span(1000, 11010), Span(105000, 105999), Span(199990, 200100)}) {
        teamCodes.insert(teamCodes.end(), span.begin(), span.end());
    }
    const std::vector<Case> cases = {
        {"quiz", scriptWorld, Span(-1, 10200), Quiz},
        {"group quiz", scriptWorld, Span(-1, 10200), GroupQuiz},
        {"count show", scriptWorld, Span(-1, 1000), CountShow},
        {"team quiz", teamWorld, teamCodes, TeamQuiz},
    };
    for (const auto& c : cases) {
        for (const auto status : {ContentsStatus::STARTED, ContentsStatus::WAIT_MODERATOR}) {
            SCOPED_TRACE(std::string(c.content) + (status == ContentsStatus::STARTED
                                                       ? " while playing"
                                                       : " waiting for the moderator"));
            const auto records = c.records(status);
            // The model starts from a default-constructed world, not from the records of the case.
            // The records reach it through FeedAsNotifications, which is the path under test.
            TeamQuizWorld nothing;
            const TeamQuizModel fed(nothing);
            FeedAsNotifications(*fed, records);
            const ModelFacts live = fed->Facts();
            const ModelFacts loaded = ModelFacts::FromRecords(records);
            int differing = 0;
            for (const int code : c.codes) {
                const auto expected = c.ask(live, code);
                const auto actual = c.ask(loaded, code);
                // The count goes up only when the answers differ, and only the first three
                // differences are printed. With five differing codes, three listings appear and
                // the check after the loop reports 5 instead of 0.
                if (actual != expected && ++differing <= 3) {
                    ADD_FAILURE() << "code " << code << "\nfed model:\n"
                                  << Listing(expected) << "from records:\n"
                                  << Listing(actual);
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace
} // namespace Jovanta::Testing

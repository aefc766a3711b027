// The preview against the stand-in server itself: for a configuration, the steps the preview
// says come on an evening are exactly those a walk of the server reaches on that evening, with
// the same steps going on by themselves, and the lines at each are the script's.
#include "jovanta/preview/RecordFetch.h"
#include "jovanta/preview/ScriptPreview.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "RehearsalHarness.h"
#include "ReplayModel.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace Jovanta::Rehearsal::Testing {
namespace {

using Preview::PartyScript;
using Kind = PartyScript::Condition::Kind;

/// What happened on the walked evening, for the preview's conditions.
struct WalkedEvening {
    // Question numbers counted from 1, as the conditions carry them, so the first question in the
    // configuration is 1 here and not 0.
    std::set<int> correctQuestions;
    // Stays 0 until the walk is over: the number of groups is known only from the server's
    // GROUP_QUIZ message, and the test fills it in before comparing.
    int groups = 0;
    bool respondentChose = true;
    bool respondentRight = true;

    // Judges one condition alone; callers require all of a step's conditions to hold. With
    // correctQuestions = {1, 3}, SomeoneCorrect 2 is false and NobodyCorrect 2 is true, so of a
    // pair of steps for question 2 exactly one is expected.
    bool holds(const PartyScript::Condition& c) const {
        switch (c.kind) {
        case Kind::SomeoneCorrect:
            return correctQuestions.contains(c.number);
        case Kind::NobodyCorrect:
            return !correctQuestions.contains(c.number);
        case Kind::RankingExists:
            return true;
        case Kind::AtLeastPlaces:
            return groups >= c.number;
        case Kind::RespondentChose:
            return respondentChose;
        case Kind::TimeRanOut:
            return !respondentChose;
        case Kind::RespondentRight:
            return respondentRight;
        case Kind::RespondentWrong:
            return !respondentRight;
        // These kinds count as not met, so a step that carries one of them stays out of the
        // expected walk, whatever its other conditions are.
        case Kind::SomeoneCounted:
        case Kind::NobodyCounted:
        case Kind::OnRequest:
            return false;
        }
        // Reached only by a value outside the enumerators listed above. The switch has no default,
        // which lets a compiler warn when a new Kind is left unhandled.
        return false;
    }
};

/// The preview's steps that come by next on `evening`, written as the walk writes them.
std::string expectedWalk(const PartyScript::Content& content, const WalkedEvening& evening) {
    std::string out;
    // Steps are taken in the order the preview lists them; continueAt is not followed. A content
    // whose steps jump back could therefore not be compared this way.
    for (const auto& step : content.steps) {
        // all_of is true for an empty list, so a step without conditions is part of every evening.
        if (std::all_of(step.conditions.begin(), step.conditions.end(),
                        [&](const auto& c) { return evening.holds(c); })) {
            // Codes are parted by one space, and a step that goes on by itself gets a star: 10,
            // then 15 going on by itself, then 20 gives "10 15* 20". Walk::run's result is
            // compared with this text as a whole, so the format has to match to the character.
            out += (out.empty() ? "" : " ") + std::to_string(step.code) +
                   (step.goesOnByItself ? "*" : "");
        }
    }
    return out;
}

// The pointer leads into the script passed in, which must outlive it; callers keep the script in a
// variable or a fixture member. Null means the preview has no content of that type.
const PartyScript::Content* contentOf(const PartyScript& script, Type type) {
    for (const auto& content : script.contents) {
        if (content.type == type) {
            return &content;
        }
    }
    return nullptr;
}

// Gives the first step with the code. A code may be listed more than once under different
// conditions, so where the evening decides between them the walk test searches for itself instead
// of calling this.
const PartyScript::Step* stepOf(const PartyScript::Content& content, int code) {
    for (const auto& step : content.steps) {
        if (step.code == code) {
            return &step;
        }
    }
    return nullptr;
}

// Looks for the text anywhere inside a single line, so a passage spread over two lines is not
// found. A step without lines gives false.
bool anyLine(const PartyScript::Step& step, const std::string& text) {
    return std::any_of(step.lines.begin(), step.lines.end(),
                       [&](const auto& line) { return line.text.find(text) != std::string::npos; });
}

/// The lines the moderator's script gave at every step of a walk, read over a model fed with
/// everything the server sent, each step once its data was all in.
class WalkedLines {
public:
    // m_model refers to the model inside m_replay, so m_replay has to be declared first: members
    // are initialised in the order of their declaration, not in that of this list.
    WalkedLines() : m_replay("preview-walk"), m_model(m_replay.model()) {}

    // Goes through the messages in the order received and keeps the newest contents of the running
    // step in `step`. A step's lines are read only when a message ends it, just before that
    // message is fed, so the model then holds all that came during the step and nothing of the
    // next one. The result maps progress codes to line texts.
    std::map<int, std::vector<std::string>> read(const std::vector<Received>& received, Type type) {
        std::map<int, std::vector<std::string>> lines;
        std::optional<DataType::Contents> step;
        // Does nothing while no step is open, which lets the loop call it at each boundary, the
        // first one included.
        const auto finish = [&] {
            if (step) {
                DataType::RecieveContentsInfo playing;
                playing.contents = *step;
                // The kept contents go to the model once more, marked STARTED, so the lines are
                // read as for a step being played whatever status its last message had.
                playing.contents.status = Status::STARTED;
                m_model.HandleContentsInfo(playing);
                auto& texts = lines[step->progress];
                // A step reached a second time replaces its earlier lines instead of adding to
                // them, so the line counts compared later are those of one visit.
                texts.clear();
                for (const auto& item : Utility::FixedPhrases::GetContentsMessages(
                                            m_model.Facts(), type, step->progress)
                                            .value) {
                    if (const auto* line = std::get_if<Utility::ContentsMessage>(&item)) {
                        // A message without text is kept as an empty line, so it still counts
                        // towards the number of lines. Items of the variant's other kinds are left
                        // out.
                        texts.push_back(line->message().value_or(""));
                    }
                }
            }
        };
        for (const auto& message : received) {
            if (message.type == MT::CONTENTS_INFO) {
                const auto info = DataType::Decode<DataType::RecieveContentsInfo>(message.text);
                // A message that can't be decoded or belongs to another party doesn't move the
                // step, but it is still fed to the model below.
                if (info.ok() && info.value().contents.partyId == kPartyId) {
                    const auto& contents = info.value().contents;
                    // A repeated message with the same progress is no boundary: it only renews the
                    // kept contents further down. From 104 to 105, or on DONE, the open step is
                    // closed and read.
                    if (!step || contents.progress != step->progress ||
                        contents.status == Status::DONE) {
                        finish();
                        step.reset();
                    }
                    if (contents.status != Status::DONE && contents.currentType == type) {
                        step = contents;
                    }
                }
            }
            // Must stay after finish(): fed earlier, the message that opens step 105 would already
            // be in the model when the lines of 104 are read.
            m_replay.feed(message);
        }
        // The last step has no later message to close it, so it is read here.
        finish();
        return lines;
    }

private:
    ReplayModel m_replay;
    Model::ModeratorModel& m_model;
};

/// Whether a preview line is the walked line, a name of the evening standing as "●●●".
bool sameLine(const std::string& preview, const std::string& walked) {
    if (preview == walked) {
        return true;
    }
    // Without a placeholder the lines must be equal, so the looser match below can't hide a
    // changed word.
    if (preview.find("●●●") == std::string::npos) {
        return false;
    }
    // The preview line becomes a pattern in which each placeholder stands for one or more
    // characters other than a line break. "●●●さんです！" turns into "[^\n]+さんです！", which accepts a
    // name of any length but neither a missing one nor one that runs over two lines.
    std::string pattern;
    for (std::size_t i = 0; i < preview.size();) {
        if (preview.compare(i, std::string("●●●").size(), "●●●") == 0) {
            pattern += "[^\\n]+";
            i += std::string("●●●").size();
            continue;
        }
        const char c = preview[i++];
        // Characters with a meaning in a regular expression are escaped, so a "?" or a bracket in
        // the script stands for itself.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return std::regex_match(walked, std::regex(pattern));
}

// One configuration to walk. An empty `change` leaves the demo configuration as the server has it;
// otherwise SetUp applies the function and sends the result to the server.
struct Case {
    const char* name;
    Type type;
    std::function<void(DataType::PartyConfig&)> change;
};

// GoogleTest finds this by the argument's type and prints the name; without it the report would
// show the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PreviewWalk : public testing::TestWithParam<Case> {
protected:
    // The order matters: the answers are fixed and the changed configuration is accepted by the
    // server before a test takes its preview or starts walking. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override {
        m_server = startServer();
        ASSERT_TRUE(m_server);
        // Every guest answers A: questions whose answer is A (or an ad-lib one given A) are right.
        m_server->forceAnswer(0);
        m_client = Client::moderator(m_server->port());
        ASSERT_TRUE(m_client->waitLoggedIn());
        const auto configs = m_client->latest<DataType::RecievePartyConfig>(MT::PARTY_CONFIG);
        ASSERT_TRUE(configs && configs->partyConfigs);
        m_config = configs->partyConfigs->front();
        // Calling an empty std::function throws, so the demo cases must be kept out of this
        // branch.
        if (GetParam().change) {
            GetParam().change(m_config);
            DataType::EditPartyConfigRequest request;
            request.partyId = kPartyId;
            request.partyConfig = m_config;
            m_client->send(request);
            // Waiting for the answer makes sure the edit has been handled before preview() fetches
            // the records; otherwise the preview could still show the old configuration.
            const auto answer = m_client->answerTo(request.rid);
            ASSERT_TRUE(answer);
            ASSERT_EQ(answer->result, Enum::ApiResult::SUCCESS);
        }
    }

    /// The preview as a second moderator device would take it from the server now.
    PartyScript preview() {
        Preview::ServerLogin login;
        login.settings.wsServer = "ws://127.0.0.1:" + std::to_string(m_server->port()) + "/";
        login.storeCode = kStore;
        login.password = kPassword;
        login.device = Utility::Server::DeviceInfo::Fixed("preview-test", "");
        login.forceLogin = Utility::Server::ForceLogin::Yes;
        const auto records = Preview::RecordFetch::FromServer(login, kPartyId);
        if (const auto* error = std::get_if<std::string>(&records)) {
            // ASSERT macros can only be used in functions returning void, so the error is recorded
            // here and an empty script returned. The test then stops at its check that the content
            // exists.
            ADD_FAILURE() << *error;
            return {};
        }
        return Preview::ScriptPreview::Build(std::get<Preview::PartyRecords>(records));
    }

    // Works out from the configuration who will be right, given that the guests answer A. With the
    // answers B, A and ad-lib the result is {2, 3}. Only the team quiz has its own questions; the
    // other types read the quiz's list.
    WalkedEvening evening(Type type) const {
        WalkedEvening walked;
        const auto& questions =
            type == Type::TEAM_QUIZ ? m_config.teamQuiz.questions : m_config.quiz.questions;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const auto answer = questions[i].answer;
            if (answer == Enum::Button::A_BUTTON || answer == Enum::Button::ADLIB) {
                walked.correctQuestions.insert(static_cast<int>(i) + 1);
            }
        }
        return walked;
    }

    /// An ad-lib question gets A as its answer where the script has the moderator choose it.
    Walk::Hook adlibAnswers(const PartyScript::Content& content) {
        std::set<int> adlib;
        for (const auto& step : content.steps) {
            if (step.adlib) {
                adlib.insert(step.code);
            }
        }
        // The codes are captured by value because the hook outlives this function. m_client is
        // reached through `this` at each call, so the answer goes out over whichever client the
        // fixture holds by then.
        return [this, adlib](int code) {
            if (adlib.contains(code)) {
                DataType::EditAnswerRequest answer;
                answer.partyId = kPartyId;
                answer.answerButton = Enum::Button::A_BUTTON;
                m_client->send(answer);
            }
            return false;
        };
    }

    // Declared before m_client so that it is destroyed after it: the client goes while its server
    // still exists.
    std::unique_ptr<RehearsalServer> m_server;
    std::unique_ptr<Client> m_client;
    // The configuration being walked, with the case's changes already made; evening() reads the
    // questions from it.
    DataType::PartyConfig m_config;
};

TEST_P(PreviewWalk, Configuration_StepsAsTheServerWalksThem) {
    const Type type = GetParam().type;
    const auto script = preview();
    const auto* content = contentOf(script, type);
    ASSERT_NE(content, nullptr);
    auto walked = evening(type);
    // The preview is taken before the walk: the logins must not disturb each other.
    m_client = Client::moderator(m_server->port(), "tablet-1", true);
    ASSERT_TRUE(m_client->waitLoggedIn());
    Walk walk(*m_client);
    const std::string reached = walk.run(type, adlibAnswers(*content));
    // The AtLeastPlaces conditions need the number of groups, so it is set before expectedWalk()
    // is called below.
    if (type == Type::GROUP_QUIZ) {
        const auto groups = m_client->latest<DataType::RecieveGroupQuiz>(MT::GROUP_QUIZ);
        ASSERT_TRUE(groups);
        walked.groups = static_cast<int>(groups->groupQuizzes.front().groups.size());
    }
    // Compares codes, order and stars at once, so a missing step, an extra one or a wrong
    // goesOnByItself each make the texts differ.
    EXPECT_EQ(expectedWalk(*content, walked), reached);
    for (const auto& step : content->steps) {
        // Holds in both directions: a step that keeps the display has no lines, and any other step
        // has at least one.
        EXPECT_EQ(step.lines.empty(), step.keepsDisplay) << step.code;
    }
    // At every walked step the preview's lines are the script's, in order. Where the evening
    // names someone the preview has "●●●"; only the team quiz and an ad-lib question's answer
    // have lines the preview cannot know beforehand.
    WalkedLines replay;
    for (const auto& [code, lines] : replay.read(m_client->received(), type)) {
        // The step of that code that comes on the walked evening.
        const PartyScript::Step* step = nullptr;
        for (const auto& candidate : content->steps) {
            if (candidate.code == code &&
                std::all_of(candidate.conditions.begin(), candidate.conditions.end(),
                            [&](const auto& c) { return walked.holds(c); })) {
                step = &candidate;
            }
        }
        ASSERT_NE(step, nullptr) << code;
        if (step->keepsDisplay) {
            continue;
        }
        // `at` only moves forward, which is what checks the order. Walked lines the preview lacks
        // are passed over: preview A, C against walked A, B, C matches at 0 and 2. Once a line
        // isn't found, `at` is past the end and the lines after it are reported too.
        std::size_t at = 0;
        for (const auto& line : step->lines) {
            while (at < lines.size() && !sameLine(line.text, lines[at])) {
                ++at;
            }
            EXPECT_LT(at, lines.size()) << code << " lacks: " << line.text;
            ++at;
        }
        // Finds the step ending in 06 of the same hundred, whose adlib flag marks the question:
        // 250 - 50 + 6 = 206. Where the hundred has no such step, stepOf gives null and the
        // question counts as not ad-lib.
        const bool adlibAnswer = stepOf(*content, code - code % 100 + 6) &&
                                 stepOf(*content, code - code % 100 + 6)->adlib;
        if (type != Type::TEAM_QUIZ && !(adlibAnswer && code % 100 == 50)) {
            // The search above tolerates extra walked lines, so equal counts are needed to show
            // that the preview leaves none out.
            EXPECT_EQ(step->lines.size(), lines.size()) << code;
        }
    }
}

// The first five walk the demo as it is, the others a changed copy. A case that shortens the
// question list must also mark the new last question, since the results follow the marked one:
// after resize(3) that is index 2.
const Case kCases[] = {
    {"DemoQuiz", Type::QUIZ, {}},
    {"DemoGroupQuiz", Type::GROUP_QUIZ, {}},
    {"DemoTeamQuizRepeatedHits", Type::TEAM_QUIZ, {}},
    {"DemoControllerCheck", Type::CONTROLLER_CHECK, {}},
    {"DemoParade", Type::PARADE, {}},
    {"QuizNoPrizesThreeQuestions", Type::QUIZ,
     [](DataType::PartyConfig& config) {
         config.quiz.showRewards = false;
         config.quiz.rewards.clear();
         config.quiz.batsuGame = false;
         config.quiz.questions.resize(3);
         config.quiz.questions[2].lastQuestion = true;
     }},
    {"TeamQuizNoPrizesNoRepeatedHitsPenalty", Type::TEAM_QUIZ,
     [](DataType::PartyConfig& config) {
         config.teamQuiz.showRewards = false;
         config.teamQuiz.rewards.clear();
         config.teamQuiz.repeatedHits = false;
         config.teamQuiz.batsuGame = true;
         config.teamQuiz.questions.resize(2);
         config.teamQuiz.questions[1].lastQuestion = true;
     }},
    {"TeamQuizThreeQuestionsRepeatedHitsSecond", Type::TEAM_QUIZ,
     [](DataType::PartyConfig& config) {
         config.teamQuiz.repeatedHits = true;
         config.teamQuiz.questions.resize(3);
         config.teamQuiz.questions[2].lastQuestion = true;
         // Every leader chooses A; with another answer the teams would mash for ever.
         config.teamQuiz.questions[1].answer = Enum::Button::A_BUTTON;
     }},
};

// GoogleTest takes these names into the test names, so they have to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Configurations, PreviewWalk, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds the preview straight from the demo fixture, without a server or a walk. The records are
// kept beside the script so that tests can compare its lines with the data they came from.
class PreviewOfDemo : public testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        const auto records =
            Preview::RecordFetch::FromFixture(RehearsalOptions::demoFixturePath(), 1);
        // Checked before std::get, which would throw if the fetch had returned its error instead.
        ASSERT_TRUE(std::holds_alternative<Preview::PartyRecords>(records));
        m_records = std::get<Preview::PartyRecords>(records);
        m_script = Preview::ScriptPreview::Build(m_records);
    }

    Preview::PartyRecords m_records;
    PartyScript m_script;
};

TEST_F(PreviewOfDemo, EveryContent_ListedOnceInMenuOrder) {
    std::vector<Type> types;
    for (const auto& content : m_script.contents) {
        types.push_back(content.type);
    }
    // Comparing the whole list catches a missing, a repeated and a misplaced content alike.
    EXPECT_EQ(types,
              (std::vector<Type>{Type::CONTROLLER_CHECK, Type::QUIZ, Type::TEAM_QUIZ,
                                 Type::GROUP_QUIZ, Type::COUNT_SHOW, Type::BINGO, Type::PARADE}));
    EXPECT_TRUE(m_script.skipped.empty());
}

TEST_F(PreviewOfDemo, Awards_PlaceholderNames_NeverAGuestOfTheParty) {
    const auto* quiz = contentOf(m_script, Type::QUIZ);
    ASSERT_NE(quiz, nullptr);
    const auto* winner = stepOf(*quiz, 10019);
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(anyLine(*winner, "●●●さんです！"));
    // 153 belongs to question 1, as 100 * 1 + 53.
    const auto* fastest = stepOf(*quiz, 153);
    ASSERT_NE(fastest, nullptr);
    EXPECT_TRUE(anyLine(*fastest, "最も早く正解したのは、\n●●●さんでした！"));
    for (const Type type : {Type::QUIZ, Type::GROUP_QUIZ}) {
        const auto* content = contentOf(m_script, type);
        ASSERT_NE(content, nullptr);
        for (const auto& step : content->steps) {
            // A featured guest is part of the configuration and is named.
            if (step.code < 5000 && step.code % 100 == 3) {
                continue;
            }
            for (const auto& line : step.lines) {
                for (const auto& guest : m_records.party.guests) {
                    // The name is searched together with the words that follow it in an award
                    // line, so a guest's name that merely occurs inside other text doesn't fail
                    // the test.
                    EXPECT_EQ(line.text.find(guest.kana + "さんです"), std::string::npos)
                        << content->title << " " << step.code << ": " << line.text;
                }
            }
        }
    }
}

TEST_F(PreviewOfDemo, Questions_TextFromTheConfiguration_AdlibMarkedWhereChosen) {
    const auto* quiz = contentOf(m_script, Type::QUIZ);
    ASSERT_NE(quiz, nullptr);
    const auto& questions = m_records.config.quiz.questions;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Question q has its steps in the hundred 100 * q, so for the second question the codes
        // checked are 204, 206, 251 and 252.
        const int q = static_cast<int>(i) + 1;
        const auto* read = stepOf(*quiz, 100 * q + 4);
        ASSERT_NE(read, nullptr) << q;
        EXPECT_TRUE(anyLine(*read, questions[i].text1 + questions[i].text2)) << q;
        const auto* reveal = stepOf(*quiz, 100 * q + 6);
        ASSERT_NE(reveal, nullptr) << q;
        EXPECT_EQ(reveal->adlib, questions[i].answer == Enum::Button::ADLIB) << q;
        const auto* right = stepOf(*quiz, 100 * q + 51);
        const auto* nobody = stepOf(*quiz, 100 * q + 52);
        ASSERT_TRUE(right && nobody) << q;
        // The condition lists must be equal, not just contain the entry: a further condition would
        // keep the step from coming on some evenings.
        EXPECT_EQ(right->conditions,
                  (std::vector<PartyScript::Condition>{{Kind::SomeoneCorrect, q}}));
        EXPECT_EQ(nobody->conditions,
                  (std::vector<PartyScript::Condition>{{Kind::NobodyCorrect, q}}));
    }
}

TEST_F(PreviewOfDemo, CountShowAndBingo_ButtonStepsOnRequestAndWhereTheyReturn) {
    const auto* count = contentOf(m_script, Type::COUNT_SHOW);
    ASSERT_NE(count, nullptr);
    // These steps come only on request and afterwards lead back to 900, so no place in the list
    // can tell where they continue; continueAt has to.
    for (const int code : {100, 200}) {
        const auto* step = stepOf(*count, code);
        ASSERT_NE(step, nullptr) << code;
        EXPECT_EQ(step->conditions, (std::vector<PartyScript::Condition>{{Kind::OnRequest, 0}}));
        EXPECT_EQ(step->continueAt, 900);
    }
    const auto* counted = stepOf(*count, 20);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->conditions,
              (std::vector<PartyScript::Condition>{{Kind::SomeoneCounted, 0}}));
    EXPECT_FALSE(counted->effect.empty()) << "the sound buttons are offered after a count";
    const auto* bingo = contentOf(m_script, Type::BINGO);
    ASSERT_NE(bingo, nullptr);
    const auto* ready = stepOf(*bingo, 20);
    ASSERT_NE(ready, nullptr);
    // The step continues at itself, so the content stays at 20 until one of its buttons is used.
    EXPECT_EQ(ready->continueAt, 20);
    EXPECT_FALSE(ready->effect.empty());
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing

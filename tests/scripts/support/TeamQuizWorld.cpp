/*
 * Builds a team-quiz party as records, offers edits that keep guests, controllers and ranking rows
 * in step, and loads the result into a model. A case fills the world, edits it, and only then
 * constructs the model, which takes its records once, in the constructor. Ids and team colours
 * follow simple arithmetic that the edits rely on. Building the first model also installs a
 * message filter for the whole process.
 */
#include "TeamQuizWorld.h"

#include "jovanta/connection/DeviceInfo.h"

#include <algorithm>
#include <mutex>
#include <QtGlobal>
#include <stdexcept>

namespace Jovanta::Testing {

using Server::Enum::Button;
using Server::Enum::QuestionType;
using Server::Enum::TeamColor;

namespace {

// The kana prefix tells leaders from members: leader 3 is りーだー3, member 31 is げすと31. The
// controller id is set even for guests 70 and 71, who have no controller record, so it does not
// prove that one exists.
DataType::Guest MakeGuest(int id, TeamColor team, bool leader) {
    DataType::Guest guest;
    guest.guestId = id;
    guest.name = "ゲスト" + std::to_string(id);
    guest.kana = (leader ? "りーだー" : "げすと") + std::to_string(id);
    guest.controllerId = 100 + id;
    guest.team = team;
    guest.teamLeader = leader ? 1 : 0;
    return guest;
}

// The id has to follow the same 100 + guest id rule as `MakeGuest`, or guest and controller no
// longer match.
DataType::Controller MakeController(int guestId, Button button = Button::NEUTRAL) {
    DataType::Controller controller;
    controller.controllerId = 100 + guestId;
    controller.partyId = TeamQuizWorld::kPartyId;
    controller.guestId = guestId;
    controller.button = button;
    return controller;
}

DataType::Question MakeQuestion(int number, QuestionType kind, Button answer) {
    DataType::Question question;
    const auto n = std::to_string(number);
    question.kind = kind;
    question.text1 = "第" + n + "問の前半、";
    question.text2 = "後半はどれ？";
    for (const char* choice : {"あ", "い", "う", "え"}) {
        question.choices.push_back({choice + n, ""});
    }
    question.answer = answer;
    question.point = 10;
    return question;
}

// The failed refreshes of a model pointed at a refusing port would bury the test output.
QtMessageHandler previousHandler = nullptr;

// Drops only these two texts; other messages go on to the handler that was installed before.
void DropFailedRefreshes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("getControllers failed")) ||
        text == QStringLiteral("Exception:Connection refused")) {
        return;
    }
    if (previousHandler) {
        previousHandler(type, context, text);
    }
}

// Runs once however many models a test builds. A second installation would return
// `DropFailedRefreshes` itself as the previous handler, and forwarding a message would then
// recurse without end.
void QuietFailedRefreshes() {
    static std::once_flag once;
    std::call_once(once, [] { previousHandler = qInstallMessageHandler(DropFailedRefreshes); });
}

} // namespace

TeamQuizWorld TeamQuizWorld::Full() {
    TeamQuizWorld world;

    DataType::Party party;
    party.partyId = kPartyId;
    party.name = "披露宴";
    party.status = Server::Enum::PartyStatus::STARTED;
    party.partyType = Server::Enum::PartyType::WEDDING;
    // Pass 3 creates leader 3 and members 31 and 32, all of colour value 2, with controllers 103,
    // 131 and 132. The cast relies on RED to ORANGE having the values 0 to 5.
    for (int g = 1; g <= 6; ++g) {
        const auto colour = static_cast<TeamColor>(g - 1);
        party.guests.push_back(MakeGuest(g, colour, true));
        party.guests.push_back(MakeGuest(10 * g + 1, colour, false));
        party.guests.push_back(MakeGuest(10 * g + 2, colour, false));
        for (const int id : {g, 10 * g + 1, 10 * g + 2}) {
            world.controllers.push_back(MakeController(id));
        }
    }
    // With guest 70 there are seven leaders but only six with a controller, so a count that
    // ignores controllers comes out different.
    party.guests.push_back(MakeGuest(70, TeamColor::RED, true));
    party.guests.push_back(MakeGuest(71, TeamColor::RED, false));
    party.guests.push_back(MakeGuest(80, TeamColor::NO_ENTRY, false));
    party.guests.push_back(MakeGuest(81, TeamColor::NO_SETTING, false));
    world.controllers.push_back(MakeController(80));
    world.controllers.push_back(MakeController(81));
    world.party = party;
    world.controllerOf(2).button = Button::C_BUTTON;

    DataType::PartyConfig config;
    config.partyId = kPartyId;
    auto& teamQuiz = config.teamQuiz;
    teamQuiz.showRewards = true;
    teamQuiz.rewards = {"cHJpemUx", "cHJpemUy"};
    teamQuiz.repeatedHits = true;
    teamQuiz.batsuGame = true;
    const Button answers[] = {
        Button::A_BUTTON, Button::B_BUTTON, Button::C_BUTTON, Button::D_BUTTON, Button::C_BUTTON,
        Button::ADLIB,    Button::B_BUTTON, Button::C_BUTTON, Button::D_BUTTON, Button::A_BUTTON};
    for (int number = 1; number <= 10; ++number) {
        teamQuiz.questions.push_back(
            MakeQuestion(number, number == 10 ? QuestionType::CHANCE : QuestionType::NORMAL,
                         answers[number - 1]));
    }
    teamQuiz.questions.back().lastQuestion = true;
    world.config = config;

    DataType::Contents contents;
    contents.partyId = kPartyId;
    contents.currentType = Server::Enum::ContentsType::TEAM_QUIZ;
    contents.status = Server::Enum::ContentsStatus::WAIT_MODERATOR;
    // Differs from the C that guest 2's controller reports, so a test can tell which of the two
    // was read.
    contents.questionAnswer = Button::B_BUTTON;
    contents.teamQuizRespondents = {2, 3};
    world.contents = contents;

    DataType::TeamRanking ranking;
    ranking.partyId = kPartyId;
    // Team ids are colour values: YELLOW first, GREEN last.
    ranking.display = {{1, 2, 60}, {2, 0, 50}, {3, 4, 40}, {4, 1, 30}, {5, 5, 20}, {6, 3, 10}};
    // Only questions 1 and 2, at indexes 0 and 1, have detail rows; questions 3 to 10 have none.
    ranking.detail = {{0, {{1, 1, 10, 2.0F}, {2, 0, 0, 3.0F}}}, {1, {{1, 0, 0, 2.0F}}}};
    world.ranking = ranking;
    return world;
}

// With a count of 2, RED (0) and BLUE (1) stay, guests 70 and 71 included, and values 2 to 5 go.
// The bound at ORANGE spares team values above it. Remaining ranking rows keep their place
// numbers, here 2 and 4, and the contents' respondents are left as they are. The party must be
// present; the ranking may be absent.
void TeamQuizWorld::KeepTeams(int count) {
    const auto dropped = [count](TeamColor team) {
        const int value = static_cast<int>(team);
        return value >= count && value <= static_cast<int>(TeamColor::ORANGE);
    };
    // Collected before the guests are erased, because a controller knows its guest's id but not
    // the team.
    std::vector<int> droppedIds;
    for (const auto& g : party->guests) {
        if (dropped(g.team)) {
            droppedIds.push_back(g.guestId);
        }
    }
    std::erase_if(party->guests, [&](const DataType::Guest& g) { return dropped(g.team); });
    std::erase_if(controllers, [&](const DataType::Controller& c) {
        return std::find(droppedIds.begin(), droppedIds.end(), c.guestId) != droppedIds.end();
    });
    if (ranking) {
        std::erase_if(ranking->display, [&](const DataType::DisplayTeamQuizResult& row) {
            return dropped(static_cast<TeamColor>(row.teamId));
        });
    }
}

// Appends without looking for an existing controller, so a second call for the same guest leaves
// two.
void TeamQuizWorld::AddController(int guestId) {
    controllers.push_back(MakeController(guestId));
}

void TeamQuizWorld::DropController(int guestId) {
    std::erase_if(controllers,
                  [guestId](const DataType::Controller& c) { return c.guestId == guestId; });
}

// The reference points into the vector, so adding or removing controllers can invalidate it. A
// guest without a controller raises `std::out_of_range`.
DataType::Controller& TeamQuizWorld::controllerOf(int guestId) {
    for (auto& controller : controllers) {
        if (controller.guestId == guestId) {
            return controller;
        }
    }
    throw std::out_of_range("no controller of guest " + std::to_string(guestId));
}

DataType::Guest& TeamQuizWorld::guest(int guestId) {
    for (auto& g : party->guests) {
        if (g.guestId == guestId) {
            return g;
        }
    }
    throw std::out_of_range("no guest " + std::to_string(guestId));
}

Model::ModelRecords TeamQuizWorld::Records() const {
    Model::ModelRecords records;
    records.party = party;
    records.config = config;
    records.contents = contents;
    records.teamRanking = ranking;
    records.controllers = controllers;
    return records;
}

// Plain http lets a local test server answer without TLS.
Model::ApplicationDefines LoopbackDefines(const std::string& hostPort) {
    Model::ApplicationDefines defines;
    defines.CONNECTION_SERVER = hostPort;
    defines.CONNECTION_SERVER_SCHEMA = "http";
    return defines;
}

// Members are built in declaration order, so the network thread exists before the client, and the
// client and stores before the model that is given them. The filter goes in before `Load`, ahead
// of any refresh a test starts.
TeamQuizModel::TeamQuizModel(const TeamQuizWorld& world, Model::ApplicationDefines defines)
    : m_client(m_network, Utility::Server::ConnectionSettings{},
               Utility::Server::DeviceInfo::Fixed("script-tests", "")),
      m_model(std::make_unique<Model::ModeratorModel>(m_client, m_prefs, m_credentials, m_device,
                                                      std::move(defines))) {
    QuietFailedRefreshes();
    m_model->Load(world.Records());
}

// Closes the client while the model still exists, then destroys the model while the client and
// stores it was given are still alive.
TeamQuizModel::~TeamQuizModel() {
    m_client.Close();
    m_model.reset();
}

// Each entry is a new copy, so later edits to the records do not reach the list.
Model::GuestList Guests(const std::vector<DataType::Guest>& guests) {
    Model::GuestList list;
    for (const auto& guest : guests) {
        list.push_back(std::make_shared<const DataType::Guest>(guest));
    }
    return list;
}

} // namespace Jovanta::Testing

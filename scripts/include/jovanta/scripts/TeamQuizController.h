#pragma once

#include "jovanta/model/ModelRequests.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/ScriptAnswer.h"
#include "jovanta/scripts/ScriptErrorCodes.h"
#include "jovanta/scripts/TeamInfo.h"
#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Model {
class ModelFacts;
}

namespace View {

/// The script of the team quiz (`TEAM_QUIZ`) and the automatic team building that precedes it.
/// Stateless: every call reads the facts it is given and changes nothing.
///
/// The list operations read leaders, members, controller buttons and the team ranking at the steps
/// that show them. Where they do, the answer asks the live model for one controller refresh,
/// which the caller starts after the call; the lines use the controller data the facts already
/// hold. Every list's answer also gives the model's `sendedApi` back, as the live reading of team
/// data always has.
class TeamQuizController {
public:
    using Facts = Jovanta::Model::ModelFacts;
    using TeamColor = Jovanta::Server::Enum::TeamColor;
    template <class Value> using Answer = Jovanta::Utility::ScriptAnswer<Value>;
    /// Guests as the facts' queries give them.
    using Guests = std::vector<std::shared_ptr<const Jovanta::Server::DataType::Guest>>;

    /// The least number of members every team must reach before the quiz may start.
    static constexpr int MEMBER_MIN_NUM = 1;

    /// The lines of `progress`; empty for a code the team quiz does not know. A line whose data
    /// the facts do not hold (respondent, its controller, a leader, a ranked team) is left out.
    [[nodiscard]] static Answer<Jovanta::Utility::ContentsMessageList>
    GetTeamQuizMessages(const Facts& facts, int progress);
    [[nodiscard]] static Answer<Jovanta::Utility::ButtonInfoList>
    GetNextButtonInfo(const Facts& facts, int progress);
    [[nodiscard]] static Answer<Jovanta::Utility::ButtonInfoList>
    GetOptionButtonInfo(const Facts& facts, int progress);
    /// True where the presenter keeps the previous step's display.
    static bool StopUpdateContents(int progress);
    /// True at the repeated-hits steps whose lines read the leader's chosen button (the choice
    /// and its judgement), which only a controller refresh brings.
    static bool ShowsChosenButton(int progress);
    /// True at the steps before the answer of a question without a fixed answer.
    static bool IsAdlibQuiz(const Facts& facts, int progress);
    /// False at the ad-lib steps and throughout the repeated-hits question.
    static bool DoAdlibSelectInit(int progress);
    /// Whether any state of the option list may become usable.
    [[nodiscard]] static Answer<bool> GetActivateOption(const Facts& facts, int progress);
    /// Whether the team quiz has prize pictures.
    static bool ExistsRewardsImage(const Facts& facts);

    /// May start when the team quiz has questions (else MO_10012) and the attending guests pass
    /// `GetCanStartContents` with the valid colours; reading those asks for a controller refresh.
    [[nodiscard]] static Answer<Jovanta::Utility::StartCheck> CanStartContents(const Facts& facts);
    /// The distinct team colours of the current party's leaders, ascending; guests without a team
    /// or not taking part make none.
    static std::vector<TeamColor> GetValidTeamColors(const Facts& facts);
    /// MO_10008 with fewer than two colours; else MO_10005 unless the guests without a team
    /// suffice to bring every team up to `MEMBER_MIN_NUM`.
    static Jovanta::Utility::StartCheck
    GetCanStartContents(const Guests& attendingGuests,
                        const std::vector<TeamColor>& validTeamColors);
    /// One team per valid colour with the guests without a team dealt to the smallest teams (the
    /// first such in colour order); empty when no guest is without a team.
    static std::vector<Jovanta::Utility::TeamInfo>
    GetAutoTeamingInfo(const Guests& attendingGuests,
                       const std::vector<TeamColor>& validTeamColors);
    /// Deals the current party's attending guests without a team into the teams: asks the live
    /// model for a controller refresh, to move those guests in its copy of the party, and to send
    /// the whole party (also when nothing changed; the model sends nothing without a current
    /// party).
    [[nodiscard]] static Jovanta::Model::ModelRequests AutoTeaming(const Facts& facts);
    /// Team number t (1 to 6) stands for colour t − 1; any other number for `RED`.
    static TeamColor GetTeamColor(int teamNum);
};

} // namespace View

#pragma once

#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/ScriptErrorCodes.h"
#include "jovanta/scripts/TeamInfo.h"
#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}

namespace View {

/// The script of the team quiz (`TEAM_QUIZ`) and the automatic team building that precedes it.
/// Stateless: every call reads the model afresh.
///
/// The list operations read leaders, members, controller buttons and the team ranking at the steps
/// that show them. Those queries ask the model to refresh its controller list; the script marks
/// the model's `sendedApi` after the first of them, so that one call starts at most one refresh,
/// and always clears the mark before it returns. The lines use the controller data the model
/// already holds.
class TeamQuizController {
public:
    using Model = Jovanta::Model::ModeratorModel;
    using TeamColor = Jovanta::Server::Enum::TeamColor;
    /// Guests as the model's queries give them.
    using Guests = std::vector<std::shared_ptr<const Jovanta::Server::DataType::Guest>>;

    /// The least number of members every team must reach before the quiz may start.
    static constexpr int MEMBER_MIN_NUM = 1;

    /// The lines of `progress`; empty for a code the team quiz does not know. A line whose data
    /// the model does not hold (respondent, its controller, a leader, a ranked team) is left out.
    static Jovanta::Utility::ContentsMessageList GetTeamQuizMessages(Model& model, int progress);
    static Jovanta::Utility::ButtonInfoList GetNextButtonInfo(Model& model, int progress);
    static Jovanta::Utility::ButtonInfoList GetOptionButtonInfo(Model& model, int progress);
    /// True where the presenter keeps the previous step's display.
    static bool StopUpdateContents(int progress);
    /// True at the repeated-hits steps whose lines read the leader's chosen button (the choice
    /// and its judgement), which only a controller refresh brings.
    static bool ShowsChosenButton(int progress);
    /// True at the steps before the answer of a question without a fixed answer.
    static bool IsAdlibQuiz(const Model& model, int progress);
    /// False at the ad-lib steps and throughout the repeated-hits question.
    static bool DoAdlibSelectInit(int progress);
    /// Whether any state of the option list may become usable.
    static bool GetActivateOption(Model& model, int progress);
    /// Whether the team quiz has prize pictures.
    static bool ExistsRewardsImage(const Model& model);

    /// May start when the team quiz has questions (else MO_10012) and the attending guests pass
    /// `GetCanStartContents` with the valid colours.
    static Jovanta::Utility::StartCheck CanStartContents(Model& model);
    /// The distinct team colours of the current party's leaders, ascending; guests without a team
    /// or not taking part make none.
    static std::vector<TeamColor> GetValidTeamColors(Model& model);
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
    /// Deals the current party's attending guests without a team into the teams, in the model's
    /// copy of the party, and sends the whole party (also when nothing changed). The request id,
    /// or none when the model holds no current party.
    static std::optional<std::string> AutoTeaming(Model& model);
    /// Team number t (1 to 6) stands for colour t − 1; any other number for `RED`.
    static TeamColor GetTeamColor(int teamNum);
};

} // namespace View

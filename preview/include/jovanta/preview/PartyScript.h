#pragma once

#include "jovanta/scripts/enum/ActivateTiming.h"
#include "jovanta/scripts/enum/ContentsMessageType.h"
#include "jovanta/scripts/enum/OptionMenuType.h"
#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Preview {

/// The whole script of one party: for every content it can run, each step in the order it comes,
/// with the lines and buttons the moderator will see there.
struct PartyScript {
    /// When a step comes, beyond the party's configuration.
    struct Condition {
        enum class Kind {
            SomeoneCorrect,  ///< someone answers question `number` right
            NobodyCorrect,   ///< nobody does
            RankingExists,   ///< a ranking exists
            AtLeastPlaces,   ///< at least `number` places are ranked
            RespondentChose, ///< the answering team's leader chooses in time
            TimeRanOut,      ///< the leader does not
            RespondentRight, ///< that choice is right
            RespondentWrong, ///< it is wrong
            SomeoneCounted,  ///< someone presses at the count
            NobodyCounted,   ///< nobody does
            OnRequest,       ///< only a button or a menu of the moderator leads here
        };
        Kind kind = Kind::OnRequest;
        int number = 0;
        bool operator==(const Condition&) const = default;
    };

    /// One scripted line; `page` counts the pauses before it (0: shown first).
    struct Line {
        Utility::Enum::ContentsMessageType kind{};
        Utility::Enum::ActivateTiming timing{};
        std::string text;
        int page = 0;
    };

    /// One state of a button at a step.
    struct Button {
        Utility::Enum::ActivateTiming timing{};
        std::string text1;
        std::string text2;
        Utility::Enum::OptionMenuType menu = Utility::Enum::OptionMenuType::NONE;
        Utility::Enum::ShowOptionButtonType layout = Utility::Enum::ShowOptionButtonType::NONE;
        int page = 0;
    };

    struct Step {
        int code = 0;
        /// All must hold for the step to come; none: it always comes.
        std::vector<Condition> conditions;
        /// The screen goes on to the next step by itself once it has played this one.
        bool goesOnByItself = false;
        /// The step after this one is `continueAt`, whatever comes next in code order.
        std::optional<int> continueAt;
        /// The moderator's screen keeps the previous step's lines and buttons at this step, so
        /// the step has none of its own.
        bool keepsDisplay = false;
        /// The question has no fixed answer: the moderator chooses the correct one here.
        bool adlib = false;
        std::vector<Line> lines;
        std::vector<Button> next;
        std::vector<Button> option;
        std::vector<Button> effect;
    };

    struct Content {
        Server::Enum::ContentsType type{};
        std::string title;
        std::vector<Step> steps;
        /// What the preview assumed or could not show for this content.
        std::vector<std::string> notes;
    };

    int partyId = 0;
    std::string partyName;
    std::string source;
    std::vector<Content> contents;
    /// Contents the party cannot run, with the reason.
    std::vector<std::string> skipped;
};

} // namespace Jovanta::Preview

#pragma once

#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/ScriptAnswer.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <optional>
#include <string>

namespace Jovanta::Model {
class ModelFacts;
}

namespace Jovanta::Utility {

/// Picks the script of a content and gives the main menu's texts for each content.
class FixedPhrases {
public:
    /// The main menu's texts for one content.
    struct Phrases {
        std::string title;
        std::optional<std::string> explanation;
        std::optional<std::string> supplement;
        /// The fewest players the content needs; absent when there is no minimum.
        std::optional<int> minNum;
    };

    /// The lines of `progress` from the script of `contentType`; empty for a type without script.
    /// Only the team quiz's lines come with requests to the live model (`TeamQuizController`).
    [[nodiscard]] static ScriptAnswer<ContentsMessageList>
    GetContentsMessages(const Model::ModelFacts& facts,
                        Jovanta::Server::Enum::ContentsType contentType, int progress);
    static Phrases GetPhrases(Jovanta::Server::Enum::ContentsType contentType);
};

} // namespace Jovanta::Utility

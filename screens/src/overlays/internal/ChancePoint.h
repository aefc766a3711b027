#pragma once

#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/enum/ContentsType.h"

namespace Jovanta::Presenter::Internal {

/// The point value the reversal-chance stepper starts from: the next question's own when it is
/// already a chance question (the group quiz stores a tenth), otherwise the content's default.
int InitialChancePoint(Server::Enum::ContentsType contents,
                       const Server::DataType::Question* nextQuestion);

/// One step of the reversal-chance stepper; the value stays where a bound stops it and for
/// contents without a chance question.
int StepChancePoint(Server::Enum::ContentsType contents, int point, bool up);

/// The factor between the point the group quiz stores in a question and the one it shows.
int ChancePointScale(Server::Enum::ContentsType contents);

} // namespace Jovanta::Presenter::Internal

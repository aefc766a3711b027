#pragma once

#include "jovanta/wire/enum/ContentsType.h"

namespace Jovanta::Model {
class ModelFacts;
}

namespace Jovanta::Rehearsal {

/// Whether the screen goes on by itself after playing a step, read from the moderator's own
/// script of the content, so that the server waits exactly where the moderator is told to press
/// next. `facts` hold the party's data with the step waiting for the moderator.
///
/// A step goes on by itself where the script keeps the previous step's display (its next button
/// was pressed already), where a line of the last page of its lines has the cue that the step goes
/// on by itself, or where its last next button stays unusable and no line of that page asks for
/// 【次へ】. Every other step waits, contents without a next button included.
class StepRule {
public:
    static bool goesOnByItself(const Model::ModelFacts& facts, Server::Enum::ContentsType type,
                               int progress);
};

} // namespace Jovanta::Rehearsal

/*
 * Replays a client's messages in order and judges a step when the server waits at it or leaves it.
 * `step` holds the one being played, and `waited` keeps a step judged at its wait from being
 * judged again when it is left. A step still open when the list ends is not judged.
 */
#include "ScriptSteps.h"

#include "internal/StepRule.h"
#include "ReplayModel.h"

#include <optional>

namespace Jovanta::Rehearsal::Testing {

std::vector<std::string> stepsAgainstTheScript(const std::vector<Received>& received,
                                               std::size_t from) {
    ReplayModel replay("walk-tests");
    std::vector<std::string> mismatches;
    // The step being played and whether the server has waited at it.
    std::optional<DataType::Contents> step;
    bool waited = false;
    // Needs `step` to be set. The two agree when exactly one of the flags is true: both true gives
    // "505 waited; the script goes on", both false gives "505 went on; the script waits".
    const auto judge = [&](bool serverWaited) {
        // The script is read as the moderator would see the step once played.
        DataType::RecieveContentsInfo played;
        played.contents = *step;
        played.contents.status = Status::WAIT_MODERATOR;
        replay.model().HandleContentsInfo(played);
        const bool goesOn =
            StepRule::goesOnByItself(replay.model().Facts(), step->currentType, step->progress);
        if (goesOn == serverWaited) {
            mismatches.push_back(
                std::to_string(step->progress) +
                (serverWaited ? " waited; the script goes on" : " went on; the script waits"));
        }
    };
    // Starts at 0 because the model is fed the earlier messages too; judging begins at `from`.
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& message = received[i];
        if (message.type == MT::CONTENTS_INFO && i >= from) {
            const auto info = DataType::Decode<DataType::RecieveContentsInfo>(message.text);
            if (info.ok() && info.value().contents.partyId == kPartyId) {
                const auto& contents = info.value().contents;
                // A quiz's ending is done once played: there the server stops for the moderator.
                const bool ended = contents.status == Status::DONE &&
                                   contents.operationType != Op::END &&
                                   contents.operationType != Op::KILL;
                if (ended && step && !waited && contents.progress == step->progress) {
                    // Fed before judging so the model has this message when the script is asked;
                    // `continue` then keeps it from being fed twice.
                    replay.feed(message);
                    judge(true);
                    step.reset();
                    continue;
                }
                if (contents.status == Status::STARTED || contents.status == Status::DONE) {
                    if (step && !waited &&
                        (contents.status == Status::DONE || contents.progress != step->progress)) {
                        // Judged before the new message is fed, so the model has not yet moved
                        // past the step just left.
                        judge(false);
                    }
                    // A repeated STARTED of an unwaited step changes nothing, while the same code
                    // after a wait opens a new step.
                    if (contents.status == Status::STARTED &&
                        (!step || contents.progress != step->progress || waited)) {
                        step = contents;
                        waited = false;
                    }
                    if (contents.status == Status::DONE) {
                        step.reset();
                    }
                } else if (contents.status == Status::WAIT_MODERATOR && step && !waited &&
                           contents.progress == step->progress) {
                    replay.feed(message);
                    step = contents;
                    waited = true;
                    judge(true);
                    continue;
                }
            }
        }
        replay.feed(message);
    }
    return mismatches;
}

} // namespace Jovanta::Rehearsal::Testing

#pragma once

#include "internal/GuestSimulator.h"
#include "internal/StepTable.h"
#include "internal/StoreState.h"
#include "jovanta/wire/data/MngContentsRequest.h"

#include <map>
#include <memory>
#include <optional>
#include <QObject>
#include <QTimer>
#include <string>

namespace Jovanta::Rehearsal {

/// Whether a request was applied; `message` says why not.
struct Outcome {
    bool ok = true;
    std::string message;

    static Outcome refused(std::string why) { return Outcome{false, std::move(why)}; }
};

/// Plays the screen application's part: runs each content's step table, keeps every step
/// STARTED for the play time and then waits for the moderator or goes on by itself, and makes the
/// simulated guests act at the steps where they answer, press or draw.
class ContentEngine : public QObject {
    Q_OBJECT

public:
    ContentEngine(StoreState& state, GuestSimulator& guests, QObject* parent = nullptr);
    ~ContentEngine() override;

    void setPlayTime(double seconds);
    double playTime() const { return m_playTimeMs / 1000.0; }

    /// Applies one contents command of the moderator.
    Outcome apply(const DataType::MngContentsRequest& request);
    /// The screen reports a step's state itself (a real screen application is connected).
    Outcome applyScreenStatus(int partyId, Enum::ContentsStatus status, int progress);
    /// Forgets the party's run (the party was reset or deleted).
    void stop(int partyId);
    /// The party ended: a content still running is over, and the contents say so.
    void end(int partyId);

signals:
    void contentsChanged(int partyId);
    void rankingChanged(int partyId);
    void teamRankingChanged(int partyId);
    void groupRankingChanged(int partyId);
    void bingoChanged(int partyId);
    void controllersChanged();
    /// The simulated guests formed a group (groups and guests changed).
    void groupsChanged(int partyId);

private:
    struct Run {
        Enum::ContentsType type = Enum::ContentsType::NOT_CHANGE;
        StepTable table;
        std::size_t index = 0;
        /// A step the moderator asked for out of order (interim ranking) returns here.
        std::optional<std::size_t> resumeAfter;
        std::optional<std::size_t> detourEnd;
        QTimer timer;
    };

    Outcome start(PartyData& data, Enum::ContentsType type, int progress);
    Outcome next(PartyData& data, Run& run);
    Outcome showInterim(PartyData& data, Run& run);
    Outcome skipToLast(PartyData& data, Run& run);
    Outcome showPrize(PartyData& data, Run& run, int rewardNo);
    Outcome bingoButton(PartyData& data, Run& run, Enum::ContentsOperationType operation);
    /// A step named by the moderator: only the count show's buttons name one.
    Outcome named(PartyData& data, Run& run, int code);
    Outcome jump(PartyData& data, Run& run, int code);
    Outcome replay(PartyData& data, Run& run);
    void finish(PartyData& data, Enum::ContentsOperationType operation);
    void enter(PartyData& data, Run& run, std::size_t index);
    void played(int partyId);
    void advance(PartyData& data, Run& run);
    ProgressFacts facts(const PartyData& data, const Run& run) const;
    void touch(PartyData& data);

    // What the guests and the screen do at a step (ContentEffects.cpp).
    void onStart(PartyData& data, Run& run);
    void onEnter(PartyData& data, Run& run, int code);
    void onPlayed(PartyData& data, Run& run, int code);
    void onLeave(PartyData& data, Run& run, int code);
    void quizEnter(PartyData& data, Run& run, int q, int phase);
    void quizPlayed(PartyData& data, int q, int phase);
    void teamEnter(PartyData& data, int q, int phase, bool repeatedHits);
    void teamPlayed(PartyData& data, int q, int phase, bool repeatedHits);
    void pressButtons(PartyData& data, const std::map<int, GuestAnswer>& answers);
    void formGroup(PartyData& data);
    std::vector<int> teamLeaders(const PartyData& data) const;
    int questionPoint(const DataType::Question& question) const;

    StoreState& m_state;
    GuestSimulator& m_guests;
    int m_playTimeMs = 3000;
    std::map<int, std::unique_ptr<Run>> m_runs;
};

} // namespace Jovanta::Rehearsal

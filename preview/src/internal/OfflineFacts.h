#pragma once

#include "jovanta/model/ModelFacts.h"
#include "jovanta/preview/PartyRecords.h"
#include "jovanta/wire/enum/ContentsStatus.h"
#include "jovanta/wire/enum/ContentsType.h"

namespace Jovanta::Preview::internal {

/// What the scripts show for a name the evening decides.
inline constexpr const char* kPlaceholder = "●●●";

/// One party as the moderator's application would hold it during a content: the party's own
/// records, and where a script names who is ranked or answered fastest, placeholder guests and
/// groups called "●●●" in as many places as there are players. Each step's facts share the
/// party's records; only the contents state is new.
class OfflineFacts {
public:
    OfflineFacts(const PartyRecords& records, Server::Enum::ContentsType type, int players);

    /// The facts with the content at `progress` in `status`.
    [[nodiscard]] Model::ModelFacts at(int progress, Server::Enum::ContentsStatus status) const;
    /// The facts before any step.
    [[nodiscard]] const Model::ModelFacts& facts() const { return m_facts; }
    /// Team quiz: whether some team answers every question right (else none does).
    void answeredRight(bool right);

private:
    Server::Enum::ContentsType m_type;
    int m_partyId = 0;
    int m_teamQuestions = 0;
    Model::ModelFacts m_facts;
};

} // namespace Jovanta::Preview::internal

/*
 * Joins one party's guests with its controllers and ranking entries into list rows, and decides
 * how those rows are ordered, filtered and labelled. ArrangeData builds the rows in the party's
 * guest order; SortData then reorders them in place with the permutation from SortOrder, which
 * ranks rows through CompareKeys and breaks ties by name. The list type steers which results are
 * filled in, which orders are offered and which rows count as shown. No function here keeps state
 * between calls, so rows have to be arranged again when the sources change.
 */
#include "jovanta/screens/overlays/OptionListRows.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace Jovanta::Presenter {

using Server::Enum::Button;
using Server::Enum::TeamColor;
using Utility::ListStruct;
using Utility::Enum::ControllerIDUsageStatus;
using Utility::Enum::SortType;

namespace {

/// Present values first, then ascending (`descending`: then descending).
template <class T>
int ComparePresentFirst(const std::optional<T>& a, const std::optional<T>& b,
                        bool descending = false) {
    // Decided before the direction is looked at, so a missing value goes last in descending order
    // too.
    if (a.has_value() != b.has_value()) {
        return a.has_value() ? -1 : 1;
    }
    if (!a.has_value() || *a == *b) {
        return 0;
    }
    // The inequality flips the result when descending: for 300 against 200, 300 < 200 is false,
    // false != true holds, and -1 puts the 300 first.
    return (*a < *b) != descending ? -1 : 1;
}

// Also used on bools, where false < true puts the rows failing a condition first.
template <class T> int Compare(const T& a, const T& b) {
    return a == b ? 0 : (a < b ? -1 : 1);
}

/// The keys of one order, most significant first; the name always decides last.
int CompareKeys(SortType order, const ListStruct& a, const ListStruct& b) {
    switch (order) {
    case SortType::RANK:
        // Ranked rows lead; rows without a rank, or with equal ranks, fall through to the higher
        // point and then to the smaller time.
        if (const int c = ComparePresentFirst(a.rank, b.rank); c != 0) {
            return c;
        }
        if (const int c = ComparePresentFirst(a.point, b.point, true); c != 0) {
            return c;
        }
        return ComparePresentFirst(a.time, b.time);
    case SortType::CONTROLLER:
        return Compare(a.controllerId, b.controllerId);
    case SortType::BUTTON:
        // Neutral rows give false and so come first, whatever numeric value NEUTRAL has; only then
        // does the enum value decide.
        if (const int c = Compare(a.button != Button::NEUTRAL, b.button != Button::NEUTRAL);
            c != 0) {
            return c;
        }
        return Compare(static_cast<int>(a.button), static_cast<int>(b.button));
    case SortType::TEAM:
        // Same scheme as for buttons: rows with NO_SETTING come before all others, which follow by
        // enum value.
        if (const int c =
                Compare(a.teamColor != TeamColor::NO_SETTING, b.teamColor != TeamColor::NO_SETTING);
            c != 0) {
            return c;
        }
        return Compare(static_cast<int>(a.teamColor), static_cast<int>(b.teamColor));
    case SortType::NAME:
        // A tie on every pair hands the decision to the name comparison in SortOrder.
        return 0;
    }
    return 0;
}

} // namespace

// Missing parties or an unknown party id give an empty list; a missing controller or ranking
// source only leaves its part of the rows unfilled.
OptionListRows::Rows OptionListRows::ArrangeData(OptionMenuType listType, const Sources& sources) {
    Rows rows;
    if (sources.parties == nullptr) {
        return rows;
    }
    const auto party = std::find_if(
        sources.parties->begin(), sources.parties->end(),
        [&](const Server::DataType::Party& p) { return p.partyId == sources.partyId; });
    if (party == sources.parties->end()) {
        return rows;
    }
    rows.reserve(party->guests.size());
    std::unordered_map<int, std::size_t> rowOfGuest;
    for (const auto& guest : party->guests) {
        ListStruct row;
        row.controllerId = guest.controllerId;
        // A controller id of 0 counts as not yet received. This is a starting value that the
        // controller pass below may replace.
        row.usageStatus = guest.controllerId != 0 ? ControllerIDUsageStatus::ACCEPTED
                                                  : ControllerIDUsageStatus::BEFORE_RECEPTION;
        row.guestId = guest.guestId;
        row.gender = guest.gender;
        row.nameKana = guest.kana;
        row.guestCategory = guest.category;
        row.teamColor = guest.team;
        // Taken before the push, so size() is the index this row is about to get. Indices are
        // stored because the results are written into rows later.
        rowOfGuest.emplace(guest.guestId, rows.size());
        rows.push_back(std::move(row));
    }
    if (sources.controllers != nullptr) {
        // The first controller of the party for each guest counts; later ones are ignored.
        std::unordered_map<int, const Server::DataType::Controller*> controllerOfGuest;
        for (const auto& controller : *sources.controllers) {
            if (controller.partyId == sources.partyId) {
                // The map points into the caller's controllers, which must stay unchanged while
                // the rows are filled.
                controllerOfGuest.emplace(controller.guestId, &controller);
            }
        }
        // Walks the rows, not the map, so each row with a repeated guest id gets the controller,
        // unlike the results further down.
        for (auto& row : rows) {
            if (const auto found = controllerOfGuest.find(row.guestId);
                found != controllerOfGuest.end()) {
                // Replaces the starting status even when the guest's own controller id is 0;
                // IsShown relies on this value.
                row.usageStatus = ControllerIDUsageStatus::IN_USE;
                row.button = found->second->button;
            }
        }
    }
    if (!ShowsResults(listType)) {
        return rows;
    }
    // Every guest appears once in a party; a repeated guest id takes the results on its first row.
    if (sources.rankingDisplay != nullptr) {
        for (std::size_t i = 0; i < sources.rankingDisplay->size(); ++i) {
            const auto& entry = (*sources.rankingDisplay)[i];
            if (const auto found = rowOfGuest.find(entry.guestId); found != rowOfGuest.end()) {
                auto& row = rows[found->second];
                // The rank is the place in the whole list. Entries of guests outside the party
                // still use up a place: if only entry 0 is foreign, entry 1 gets rank 2.
                row.rank = static_cast<int>(i) + 1;
                row.point = entry.point;
                row.time = entry.time;
            }
        }
    }
    if (sources.rankingWithoutRank != nullptr) {
        for (const auto& entry : *sources.rankingWithoutRank) {
            if (const auto found = rowOfGuest.find(entry.guestId); found != rowOfGuest.end()) {
                auto& row = rows[found->second];
                // Leaves rank alone, so under the RANK order these rows follow the ranked ones.
                // For a guest found in both lists, this point and time win.
                row.point = entry.point;
                row.time = entry.time;
            }
        }
    }
    return rows;
}

std::array<SortType, 3> OptionListRows::SortTypes(OptionMenuType listType) {
    switch (listType) {
    case OptionMenuType::LIST_TEAM_MEMBER:
        return {SortType::CONTROLLER, SortType::NAME, SortType::TEAM};
    case OptionMenuType::LIST_CONTROLLER_DETAILS:
        return {SortType::BUTTON, SortType::NAME, SortType::CONTROLLER};
    default:
        return {SortType::RANK, SortType::NAME, SortType::BUTTON};
    }
}

// Element k of the result is the index in rows of the row to show at place k: names B, C, A with
// no other difference give 2, 0, 1.
std::vector<std::size_t> OptionListRows::SortOrder(const Rows& rows, SortType order) {
    // Names compare by UTF-16 code unit; each is converted once, not once per comparison.
    std::vector<QString> names;
    names.reserve(rows.size());
    for (const auto& row : rows) {
        names.push_back(QString::fromStdString(row.nameKana));
    }
    std::vector<std::size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    // The stable sort keeps rows with equal keys and equal names in their incoming order.
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        if (const int c = CompareKeys(order, rows[a], rows[b]); c != 0) {
            return c < 0;
        }
        return QString::compare(names[a], names[b], Qt::CaseSensitive) < 0;
    });
    return positions;
}

void OptionListRows::SortData(Rows& rows, SortType order) {
    Rows sorted;
    sorted.reserve(rows.size());
    // The order is complete before the first move, and every index occurs in it exactly once, so
    // no row is read after it was moved away.
    for (const std::size_t position : SortOrder(rows, order)) {
        sorted.push_back(std::move(rows[position]));
    }
    rows = std::move(sorted);
}

// The team list goes by team entry and ignores controllers; every other list needs a controller in
// use.
bool OptionListRows::IsShown(OptionMenuType listType, const ListStruct& row) {
    if (listType == OptionMenuType::LIST_TEAM_MEMBER) {
        return row.teamColor != TeamColor::NO_ENTRY;
    }
    return row.usageStatus == ControllerIDUsageStatus::IN_USE;
}

// Also the gate in ArrangeData: for other list types the ranking sources are never read.
bool OptionListRows::ShowsResults(OptionMenuType listType) {
    return listType == OptionMenuType::INDIVIDUAL_AWARD ||
           listType == OptionMenuType::LIST_FEATURED_GUEST ||
           listType == OptionMenuType::LIST_RANKING;
}

// Narrower than ShowsResults: LIST_RANKING shows results but offers no selection.
bool OptionListRows::IsSelectable(OptionMenuType listType) {
    return listType == OptionMenuType::INDIVIDUAL_AWARD ||
           listType == OptionMenuType::LIST_FEATURED_GUEST;
}

QString OptionListRows::Label(SortType order) {
    switch (order) {
    case SortType::RANK:
        return QStringLiteral("順位順");
    case SortType::CONTROLLER:
        return QStringLiteral("コントローラー順");
    case SortType::NAME:
        return QStringLiteral("氏名順");
    case SortType::BUTTON:
        return QStringLiteral("ボタン順");
    case SortType::TEAM:
        return QStringLiteral("チーム順");
    }
    return {};
}

qreal OptionListRows::LabelFontSize(SortType order) {
    // The controller label has eight characters, the others three or four; it gets the smaller
    // size.
    return order == SortType::CONTROLLER ? 17 : 28;
}

} // namespace Jovanta::Presenter

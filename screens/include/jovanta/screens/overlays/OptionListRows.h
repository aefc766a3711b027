#pragma once

#include "jovanta/scripts/enum/OptionMenuType.h"
#include "jovanta/scripts/enum/SortType.h"
#include "jovanta/scripts/ListStruct.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/DisplayQuizResult.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/QuizResult.h"

#include <array>
#include <QString>
#include <vector>

namespace Jovanta::Presenter {

/// The option list's rows without the screen: one row per guest of the current party with its
/// controller and result, the orders the order button cycles through, and which rows are shown.
class OptionListRows {
public:
    using OptionMenuType = Utility::Enum::OptionMenuType;
    using SortType = Utility::Enum::SortType;
    using Rows = std::vector<Utility::ListStruct>;

    /// What the rows are made of, as the model gave it when the list opened.
    struct Sources {
        const std::vector<Server::DataType::Party>* parties = nullptr;
        int partyId = 0;
        const std::vector<Server::DataType::Controller>* controllers = nullptr;
        const std::vector<Server::DataType::DisplayQuizResult>* rankingDisplay = nullptr;
        const std::vector<Server::DataType::QuizResult>* rankingWithoutRank = nullptr;
    };

    /// One row per guest of the current party, in the party's order; empty without that party.
    /// Results are taken only in the modes that show them.
    static Rows ArrangeData(OptionMenuType listType, const Sources& sources);
    /// The orders of `listType`; the first is the one the list opens with.
    static std::array<SortType, 3> SortTypes(OptionMenuType listType);
    /// Sorts stably by the keys of `order`.
    static void SortData(Rows& rows, SortType order);
    /// The positions of `rows` in the order `SortData` would give them.
    static std::vector<std::size_t> SortOrder(const Rows& rows, SortType order);
    /// Whether `listType` shows a row for `row`.
    static bool IsShown(OptionMenuType listType, const Utility::ListStruct& row);
    /// Whether `listType` shows results (rank, points, time).
    static bool ShowsResults(OptionMenuType listType);
    /// Whether a row of `listType` can be tapped to choose its guest.
    static bool IsSelectable(OptionMenuType listType);
    /// The order button's label for `order`, and its font size.
    static QString Label(SortType order);
    static qreal LabelFontSize(SortType order);
};

} // namespace Jovanta::Presenter

#pragma once

// The content scripts keep their lines and buttons as tables: for each code (or phase) an ordered
// list of rows, each row a line, a button state or a pause, optionally guarded by conditions on the
// step's facts. Texts may hold fields written "{name}" that the facts fill in. A row
// whose field has no value (the facts do not hold the data) is left out, so no line is ever built
// from missing data.

#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/WaitItem.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Jovanta::Utility::internal {

template <class T, class Facts> class Row;

/// A row before any condition is attached: the item and the argument its fields are read with
/// (a place, a prize number).
template <class T> struct Proto {
    std::variant<T, WaitItem> item;
    int arg = 0;

    /// The same row reading its fields with `value`.
    [[nodiscard]] Proto At(int value) const {
        Proto copy = *this;
        copy.arg = value;
        return copy;
    }
    template <class Facts> [[nodiscard]] Row<T, Facts> When(bool (*condition)(const Facts&)) const {
        return Row<T, Facts>(*this).When(condition);
    }
};

/// A row with the conditions that must all hold for it to be shown.
template <class T, class Facts> class Row {
public:
    using Condition = bool (*)(const Facts&);

    // Implicit, so that plain rows and guarded rows mix in one table.
    Row(Proto<T> proto) : m_proto(std::move(proto)) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] Row When(Condition condition) const {
        Row copy = *this;
        copy.m_conditions.push_back(condition);
        return copy;
    }
    [[nodiscard]] bool Applies(const Facts& facts) const {
        return std::all_of(m_conditions.begin(), m_conditions.end(),
                           [&facts](Condition condition) { return condition(facts); });
    }
    [[nodiscard]] const Proto<T>& proto() const { return m_proto; }

private:
    Proto<T> m_proto;
    std::vector<Condition> m_conditions;
};

template <class T, class Facts> using Rows = std::vector<Row<T, Facts>>;

/// The key of the step that stands for every code (or phase) the table does not list; a pick
/// also falls back to it when no row of the listed step applies.
inline constexpr int kAnyOther = std::numeric_limits<int>::min();

/// The rows of the codes (or phases) in `keys`.
template <class T, class Facts> struct Step {
    std::vector<int> keys;
    Rows<T, Facts> rows;
};

template <class T, class Facts> using Table = std::vector<Step<T, Facts>>;

/// The rows of `rows`, each also guarded by `condition`.
template <class T, class Facts>
Rows<T, Facts> Guarded(Rows<T, Facts> rows, bool (*condition)(const Facts&)) {
    for (auto& row : rows) {
        row = row.When(condition);
    }
    return rows;
}

/// The blocks one after the other.
template <class T, class Facts>
Rows<T, Facts> Joined(std::initializer_list<Rows<T, Facts>> blocks) {
    Rows<T, Facts> rows;
    for (const auto& block : blocks) {
        rows.insert(rows.end(), block.begin(), block.end());
    }
    return rows;
}

/// `text` with every "{name}" replaced by the facts' value; none when a value is missing, or when
/// the fields left nothing to show.
template <class Facts>
std::optional<std::string> FillFields(std::string_view text, const Facts& facts, int arg) {
    std::string filled;
    bool hadField = false;
    std::size_t from = 0;
    while (true) {
        const auto open = text.find('{', from);
        const auto close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        auto value = facts.Field(text.substr(open + 1, close - open - 1), arg);
        if (!value) {
            return std::nullopt;
        }
        filled.append(text.substr(from, open - from)).append(*value);
        hadField = true;
        from = close + 1;
    }
    filled.append(text.substr(from));
    if (hadField && filled.empty()) {
        return std::nullopt;
    }
    return filled;
}

template <class Facts>
std::optional<ContentsMessage> Fill(const ContentsMessage& line, const Facts& facts, int arg) {
    if (!line.message()) {
        return line;
    }
    auto text = FillFields(*line.message(), facts, arg);
    if (!text) {
        return std::nullopt;
    }
    return line.WithMessage(std::move(*text));
}

template <class Facts>
std::optional<ButtonInfo> Fill(const ButtonInfo& button, const Facts& facts, int arg) {
    std::optional<std::string> texts[2] = {button.text1(), button.text2()};
    for (auto& text : texts) {
        if (text) {
            text = FillFields(*text, facts, arg);
            if (!text) {
                return std::nullopt;
            }
        }
    }
    return button.WithTexts(std::move(texts[0]), std::move(texts[1]));
}

template <class T, class Facts>
std::optional<std::variant<T, WaitItem>> Build(const Row<T, Facts>& row, const Facts& facts) {
    if (const auto* wait = std::get_if<WaitItem>(&row.proto().item)) {
        return *wait;
    }
    auto filled = Fill(std::get<T>(row.proto().item), facts, row.proto().arg);
    if (!filled) {
        return std::nullopt;
    }
    return std::variant<T, WaitItem>(std::move(*filled));
}

template <class T, class Facts>
const Step<T, Facts>* FindListed(const Table<T, Facts>& table, int key) {
    const auto found = std::find_if(table.begin(), table.end(), [key](const auto& step) {
        return std::find(step.keys.begin(), step.keys.end(), key) != step.keys.end();
    });
    return found == table.end() ? nullptr : &*found;
}

template <class T, class Facts>
const Step<T, Facts>* FindStep(const Table<T, Facts>& table, int key) {
    const auto* step = FindListed(table, key);
    return step ? step : FindListed(table, kAnyOther);
}

/// Every row of the key's step whose conditions hold, in order; empty for a key not in the table.
template <class T, class Facts>
std::vector<std::variant<T, WaitItem>> Walk(const Table<T, Facts>& table, int key,
                                            const Facts& facts) {
    std::vector<std::variant<T, WaitItem>> items;
    if (const auto* step = FindStep(table, key)) {
        for (const auto& row : step->rows) {
            if (row.Applies(facts)) {
                if (auto item = Build(row, facts)) {
                    items.push_back(std::move(*item));
                }
            }
        }
    }
    return items;
}

template <class T, class Facts>
std::optional<T> PickIn(const Step<T, Facts>* step, const Facts& facts) {
    if (step) {
        for (const auto& row : step->rows) {
            if (row.Applies(facts)) {
                if (auto item = Build(row, facts); item && std::holds_alternative<T>(*item)) {
                    return std::get<T>(std::move(*item));
                }
            }
        }
    }
    return std::nullopt;
}

/// The first row of the key's step whose conditions hold and whose fields have values, else the
/// first such row of the any-other step.
template <class T, class Facts>
std::optional<T> Pick(const Table<T, Facts>& table, int key, const Facts& facts) {
    if (auto picked = PickIn(FindListed(table, key), facts)) {
        return picked;
    }
    return PickIn(FindListed(table, kAnyOther), facts);
}

/// A value per code, with a `kAnyOther` entry for the rest.
template <class V> struct Keyed {
    std::vector<int> keys;
    V value;
};

template <class V> V ValueFor(const std::vector<Keyed<V>>& table, int key, V otherwise) {
    for (const int wanted : {key, kAnyOther}) {
        for (const auto& entry : table) {
            if (std::find(entry.keys.begin(), entry.keys.end(), wanted) != entry.keys.end()) {
                return entry.value;
            }
        }
    }
    return otherwise;
}

} // namespace Jovanta::Utility::internal

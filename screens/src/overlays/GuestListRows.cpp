/*
 * Turns one guest row and its highlight state into the text, colour or flag for a single role of
 * the row template. RoleNames gives the names under which the template reads the roles, and Value
 * computes each on request from the row alone, without keeping state.
 */
#include "internal/GuestListRows.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/scripts/EnumUtils.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/util/TextContrast.h"

#include <QColor>

namespace Jovanta::Presenter::Internal {

using Utility::JovantaUtility;
using Utility::ListStruct;
using Utility::Rgba;
using Utility::Enum::ControllerIDUsageStatus;

const QString GuestListRows::kTemplate = QStringLiteral("Prefabs/UI/Table/Record/GuestListRecord");
const std::array<QString, 6> GuestListRows::kColumns{
    QStringLiteral("StatusColumn"),  QStringLiteral("NumberColumn"),
    QStringLiteral("PictureColumn"), QStringLiteral("GuestCategoryColumn"),
    QStringLiteral("NameColumn"),    QStringLiteral("LastColumn")};
const QString GuestListRows::kControllerId = QStringLiteral("ControllerId");
const QString GuestListRows::kPhotoPath = QStringLiteral("PictureColumn/Photo");

namespace {

// A highlighted row is yellow, and its texts must read on it.
QColor TextColour(const Rgba& colour, bool highlighted) {
    const QColor shown = colour.ToQColor();
    return highlighted
               ? Utility::TextContrast::OnSelectedRow(shown, JovantaUtility::yellow.ToQColor())
               : shown;
}

} // namespace

// Role numbers are cast to Role, and the cases in Value follow this same order, so a new role has
// to be added at the matching place in both.
const QStringList& GuestListRows::RoleNames() {
    static const QStringList names{"color",       "status",        "statusColor",  "number",
                                   "numberColor", "picture",       "pictureColor", "photo",
                                   "category",    "categoryColor", "name",         "nameColor",
                                   "last",        "lastColor",     "controllerId", "enabled"};
    return names;
}

QVariant GuestListRows::Value(const ListStruct& row, bool highlighted, Role role) {
    switch (role) {
    case kRowColour:
        return highlighted ? JovantaUtility::yellow.ToQColor() : QColor(Qt::black);
    case kStatusText:
        return ToQString(Utility::Enum::EnumUtils::GetDescription(row.usageStatus));
    case kStatusColour:
        return TextColour(JovantaUtility::white, highlighted);
    case kNumberText:
        // Pads to three digits: 7 becomes 007, while 1234 stays whole. Numbers below 1 show 未 and
        // turn magenta in the next role.
        return row.controllerId > 0
                   ? QStringLiteral("%1").arg(row.controllerId, 3, 10, QLatin1Char('0'))
                   : QStringLiteral("未");
    case kNumberColour:
        return TextColour(row.controllerId > 0 ? JovantaUtility::white : JovantaUtility::magenta,
                          highlighted);
    case kPictureText:
        // Three states: no value gives a dash, true gives 有 and false gives 無.
        if (!row.picture) {
            return QStringLiteral("―");
        }
        return *row.picture ? QStringLiteral("有") : QStringLiteral("無");
    case kPictureColour:
        // Magenta marks a picture known to be absent; a row without a value stays white like one
        // that has a picture.
        return TextColour(row.picture && !*row.picture ? JovantaUtility::magenta
                                                       : JovantaUtility::white,
                          highlighted);
    case kPhoto:
        // The row data hold no photo url, so the presenter answers this role before it gets here.
        return QString();
    case kCategoryText:
        return JovantaUtility::FixCategoryText(row.guestCategory);
    case kCategoryColour:
        return TextColour(JovantaUtility::GetTextColor(row.guestCategory), highlighted);
    case kNameText:
        return ToQString(row.nameKana);
    case kNameColour:
        return TextColour(JovantaUtility::GetTextColor(row.gender), highlighted);
    case kLastText:
        return JovantaUtility::FixCategoryText(row.button);
    case kLastColour:
        return TextColour(JovantaUtility::GetTextColor(row.button), highlighted);
    case kControllerIdText:
        return QString::number(row.controllerId);
    case kEnabled:
        // The same condition lets a press on the row toggle its controller.
        return row.usageStatus == ControllerIDUsageStatus::IN_USE;
    }
    return {};
}

} // namespace Jovanta::Presenter::Internal

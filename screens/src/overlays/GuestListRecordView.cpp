/*
 * Fills one row of the guest table from its data and later changes only its highlight and photo.
 * The constructor writes the six columns and tries the photo once; the presenter then calls
 * ShowPhotoWhenReady until it returns true. Text colours carry meaning, so highlighting swaps only
 * plain black and white.
 */
#include "internal/GuestListRecordView.h"

#include "jovanta/scripts/EnumUtils.h"
#include "jovanta/util/JovantaUtility.h"

#include <optional>

namespace Jovanta::Presenter::Internal {

using Utility::JovantaUtility;
using Utility::ListStruct;
using Utility::Rgba;

const QString GuestListRecordView::kTemplate =
    QStringLiteral("Prefabs/UI/Table/Record/GuestListRecord");
const std::array<QString, 6> GuestListRecordView::kColumns{
    QStringLiteral("StatusColumn"),  QStringLiteral("NumberColumn"),
    QStringLiteral("PictureColumn"), QStringLiteral("GuestCategoryColumn"),
    QStringLiteral("NameColumn"),    QStringLiteral("LastColumn")};
const QString GuestListRecordView::kControllerId = QStringLiteral("ControllerId");
const QString GuestListRecordView::kPhoto = QStringLiteral("PictureColumn/Photo");

namespace {

// Indexes m_texts, which the constructor fills in the order of kColumns, so both lists must keep
// the same order.
enum Column { kStatus, kNumber, kPicture, kCategory, kName, kLast };

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Without a colour the text keeps the one from the template.
void Show(const Platform::UiElement& text, const QString& value,
          std::optional<Rgba> color = std::nullopt) {
    text.SetText(value);
    if (color) {
        text.SetColor(color->ToQColor());
    }
}

} // namespace

GuestListRecordView::GuestListRecordView(Platform::UiElement row, const ListStruct& data,
                                         GuestPhotoCache::PhotoRef photo)
    : m_row(std::move(row)), m_photo(m_row.Find(kPhoto)), m_photoRef(std::move(photo)) {
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        m_texts[i] = m_row.Find(kColumns[i] + QStringLiteral("/Text"));
    }
    Show(m_texts[kStatus], FromUtf8(Utility::Enum::EnumUtils::GetDescription(data.usageStatus)));
    if (data.controllerId > 0) {
        // Pads to three digits: 7 becomes "007", while 1234 stays as it is.
        Show(m_texts[kNumber],
             QStringLiteral("%1").arg(data.controllerId, 3, 10, QLatin1Char('0')));
    } else {
        Show(m_texts[kNumber], QStringLiteral("未"), JovantaUtility::magenta);
    }
    // Three cases: unset gives a dash, true gives 有 and false gives 無 in magenta.
    if (!data.picture) {
        Show(m_texts[kPicture], QStringLiteral("―"));
    } else if (*data.picture) {
        Show(m_texts[kPicture], QStringLiteral("有"));
    } else {
        Show(m_texts[kPicture], QStringLiteral("無"), JovantaUtility::magenta);
    }
    Show(m_texts[kCategory], JovantaUtility::FixCategoryText(data.guestCategory),
         JovantaUtility::GetTextColor(data.guestCategory));
    Show(m_texts[kName], FromUtf8(data.nameKana), JovantaUtility::GetTextColor(data.gender));
    Show(m_texts[kLast], JovantaUtility::FixCategoryText(data.button),
         JovantaUtility::GetTextColor(data.button));
    m_row.Find(kControllerId).SetText(QString::number(data.controllerId));
    ShowPhotoWhenReady();
}

void GuestListRecordView::SetHighlighted(bool highlighted) const {
    m_row.SetColor(highlighted ? JovantaUtility::yellow.ToQColor() : QColor::fromRgba(kBlack));
    const QRgb from = highlighted ? kWhite : kBlack;
    const QRgb to = highlighted ? kBlack : kWhite;
    for (const auto& text : m_texts) {
        // Only texts in exactly the opposite plain colour change, so magenta or category colours
        // survive. Repeating the same call changes nothing more.
        if (text.Color().rgba() == from) {
            text.SetColor(QColor::fromRgba(to));
        }
    }
}

// Returns true when no further call is needed: there is no photo, it has been shown, or decoding
// gave no image and the element stays as it is. Ready must be checked before Thumbnail, because a
// pool thread writes the thumbnail and publishes it through that flag. The reference is then
// dropped, so later calls return true at once.
bool GuestListRecordView::ShowPhotoWhenReady() {
    if (!m_photoRef) {
        return true;
    }
    if (!m_photoRef->Ready()) {
        return false;
    }
    if (!m_photoRef->Thumbnail().isNull()) {
        m_photo.SetPicture(m_photoRef->Thumbnail());
    }
    m_photoRef.reset();
    return true;
}

} // namespace Jovanta::Presenter::Internal

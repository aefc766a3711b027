/*
 * Wraps a dropdown whose first entry is a default label rather than a real choice. SetOptions puts
 * that label at index 0, and both validation methods treat index 0 as nothing chosen. The
 * selection is polled: Update runs on each frame and emits the index when it differs from the one
 * last seen.
 */
#include "jovanta/util/ui/DropdownController.h"

#include "internal/UtilLog.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/util/ui/DropdownErrorMessageData.h"
#include "jovanta/util/ui/DropdownItemData.h"

namespace Jovanta::Ui {

namespace {

struct DropdownLabel {
    DropdownType type;
    // Refers to the shared string itself, so the table reads no text during start-up and LabelOf
    // can hand out a lasting pointer.
    const QString& label;
};

const DropdownLabel kLabels[] = {
    {DropdownType::SecretQuestion, DropdownItemData::SecretQuestion},
    {DropdownType::Prefectures, DropdownItemData::Prefectures},
    {DropdownType::Grade, DropdownItemData::Grade},
    {DropdownType::Sex, DropdownItemData::Sex},
    {DropdownType::StudyPace, DropdownItemData::StudyPace},
};

const QString* LabelOf(DropdownType type) {
    for (const DropdownLabel& entry : kLabels) {
        if (entry.type == type) {
            return &entry.label;
        }
    }
    return nullptr;
}

} // namespace

DropdownController::DropdownController(Platform::FrameLoop& loop, Platform::UiElement dropdown,
                                       DropdownType dropdownTypeValue)
    : dropdown(std::move(dropdown)), dropdownTypeValue(dropdownTypeValue),
      m_frame(loop.OnFrame([this] { Update(); })) {}

void DropdownController::SetOptions(const QString& defaultLabel,
                                    const QStringList& optionLabelList) {
    dropdown.SetOptions(QStringList{defaultLabel} + optionLabelList);
    dropdown.SetCurrentIndex(0);
}

bool DropdownController::IsSuccessValidation() const {
    return dropdown.CurrentIndex() != 0;
}

QString DropdownController::GetErrorMessageValidation() const {
    if (IsSuccessValidation()) {
        return {};
    }
    const QString* label = LabelOf(dropdownTypeValue);
    // A type missing from kLabels gives a warning and an empty text, although IsSuccessValidation
    // still reports failure.
    if (label == nullptr) {
        qCWarning(Utility::Internal::lcUtil)
            << "エラーメッセージを取得出来ませんでした。DropDownTypeの値を確認して下さい。";
        return {};
    }
    return *label + DropdownErrorMessageData::NotSelectError;
}

void DropdownController::Update() {
    const int index = dropdown.CurrentIndex();
    // Unset until the first frame, so the starting index is emitted once without any change by the
    // user: for 0, 0, 2 on successive frames, handlers get 0 and then 2.
    if (!m_shownIndex) {
        qCDebug(Utility::Internal::lcUtil) << "start";
    } else if (*m_shownIndex == index) {
        return;
    }
    m_shownIndex = index;
    qCDebug(Utility::Internal::lcUtil).noquote() << "dropdown " + QString::number(index);
    m_onChage.Emit(index);
}

} // namespace Jovanta::Ui

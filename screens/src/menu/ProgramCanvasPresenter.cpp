/*
 * Lists the party's programs and lets one be shown or taken back. AfterBaseStart builds one record
 * for each program in the party config, SelectRecord remembers the id of the pressed one, and
 * ButtonControl sends START or END for that id to the model. The show button stays disabled until
 * a record is selected, so selection comes before showing.
 */
#include "jovanta/screens/menu/ProgramCanvasPresenter.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/shell/GameViewManager.h"

#include <functional>
#include <map>

namespace Jovanta::Presenter {

using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::ContentsOperationType;
using Server::Enum::ContentsType;

namespace {

const QString kRecordTemplate = QStringLiteral("Prefabs/UI/Table/Record/ProgramRecord");
const QString kTableContent = QStringLiteral("ProgramPanel/Scroll/Viewport/Content");
const QString kShowButton = QStringLiteral("ProgramPanel/ShowButton");
const QString kRecordText = QStringLiteral("Text");
const QString kRecordId = QStringLiteral("ProgramId");
const QString kSelectedImage = QStringLiteral("Images/gradient_red");
const QString kUnselectedImage = QStringLiteral("Images/gradient_gray");
const QString kShowImage = QStringLiteral("Images/Button/texture_button_important");
const QString kShowDisabledImage =
    QStringLiteral("Images/Button/texture_button_important_disabled");
const QString kShowLabel = QStringLiteral("表示");
const QString kHideLabel = QStringLiteral("表示取消");
const QString kCloseLabel = QStringLiteral("閉じる");

} // namespace

const ScreenTransition::ElementTable& ProgramCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table{
        {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::Program),
          {kTableContent, kShowButton},
          {kShowLabel, kHideLabel, kCloseLabel}},
         {kRecordTemplate, {kRecordText, kRecordId}, {}}},
        {kSelectedImage, kUnselectedImage, kShowImage, kShowDisabledImage}};
    return table;
}

ProgramCanvasPresenter::ProgramCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                               bool needInit)
    : GameBaseView(manager), needInit(needInit) {}

void ProgramCanvasPresenter::AfterBaseStart() {
    isParentCanvas = false;
    showProgramButton = Root().Find(kShowButton);
    SetShowButtonEnabled(false);

    tableContent = Root().Find(kTableContent);
    // The elements are destroyed before the list is cleared, because the list holds the handles
    // needed to reach them.
    for (UiElement& record : recordList) {
        record.Destroy();
    }
    recordList.clear();
    const auto config = moderatorModel.GetPartyConfig();
    // Without a party config the table stays empty and the show button stays disabled.
    if (!config) {
        return;
    }
    for (const auto& program : config->program) {
        UiElement record = Services().templates.Instantiate(kRecordTemplate, tableContent);
        QString text = ToQString(program.upperText);
        // The line break is added just for a second line: upper text A with lower text B gives two
        // lines, while A alone stays a single line.
        if (!program.lowerText.empty()) {
            text += QLatin1Char('\n') + ToQString(program.lowerText);
        }
        record.Find(kRecordText).SetText(text);
        // The id is kept as text in the record itself; SelectRecord reads it back from there, so
        // this element must hold nothing but the number.
        record.Find(kRecordId).SetText(QString::number(program.programId));
        // The record handle is captured by value because the press comes long after this loop
        // variable is gone.
        record.OnPress(this, [this, record] { SelectRecord(record); });
        recordList.push_back(record);
    }
}

void ProgramCanvasPresenter::ButtonControl(const QString& label) {
    // The map is static and shared by all instances of this screen, so the actions take the
    // presenter as an argument; capturing this would tie them to the first instance.
    static const std::map<QString, std::function<void(ProgramCanvasPresenter&)>> kActions{
        {kShowLabel,
         [](ProgramCanvasPresenter& self) {
             self.moderatorModel.MngContents(ContentsType::PROGRAM, ContentsOperationType::START,
                                             self.targetProgramId);
         }},
        {kHideLabel,
         [](ProgramCanvasPresenter& self) {
             self.moderatorModel.MngContents(ContentsType::PROGRAM, ContentsOperationType::END,
                                             self.targetProgramId);
         }},
        {kCloseLabel,
         [](ProgramCanvasPresenter& self) {
             self.Manager().SelectViewDelete(&self);
         }},
    };
    const auto action = kActions.find(label);
    // A label that is not in the map is ignored.
    if (action != kActions.end()) {
        action->second(*this);
    }
}

void ProgramCanvasPresenter::SelectRecord(const UiElement& record) {
    // Nothing is selected before the first press, and pressing the selected record again needs no
    // reset. Otherwise the old record turns gray before the new one turns red.
    if (selectedRecord.IsValid() && !(selectedRecord == record)) {
        selectedRecord.SetImage(kUnselectedImage);
    }
    record.SetImage(kSelectedImage);
    selectedRecord = record;
    // toInt gives 0 when the text is not a number.
    targetProgramId = record.Find(kRecordId).Text().toInt();
    SetShowButtonEnabled(true);
}

// Image and interactability change together, so the button's look matches whether it can be
// pressed.
void ProgramCanvasPresenter::SetShowButtonEnabled(bool enabled) const {
    showProgramButton.SetImage(enabled ? kShowImage : kShowDisabledImage);
    showProgramButton.SetInteractable(enabled);
}

} // namespace Jovanta::Presenter

import QtQuick
import "../../Style"

// A quiz-style content's screen: under the lines to read, the option button with its two caption
// lines, then the caption naming the next step and the next button.
ContentScreen {
    id: screen

    title: "全員参加　クイズ王決定戦！"
    operationHeight: optionPanel.height + Theme.lineGap + operation.height

    Rectangle {
        id: optionPanel
        objectName: "Option"
        x: Theme.margin
        y: screen.operationTop
        width: parent.width - 2 * Theme.margin
        height: Theme.touchHeight + 2 * Theme.radiusSmall
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.outline
        border.width: 2

        BodyText {
            objectName: "OptionText1"
            x: Theme.gap
            y: Theme.radiusSmall
            width: parent.width - optionButton.width - 3 * Theme.gap
            height: Theme.touchHeight / 2
            font.pixelSize: Theme.caption
            color: Theme.textMuted
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        BodyText {
            objectName: "OptionText2"
            x: Theme.gap
            y: Theme.radiusSmall + Theme.touchHeight / 2
            width: parent.width - optionButton.width - 3 * Theme.gap
            height: Theme.touchHeight / 2
            font.pixelSize: Theme.caption
            color: Theme.textMuted
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        JButton {
            id: optionButton
            objectName: "OptionButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            width: 400
            height: Theme.touchHeight
            text: "オプション"
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }
    }

    Item {
        id: operation
        objectName: "Operation"
        x: Theme.margin
        y: optionPanel.y + optionPanel.height + Theme.lineGap
        width: parent.width - 2 * Theme.margin
        height: nextCaption.height + nextButton.height

        BodyText {
            id: nextCaption
            objectName: "NextContentText"
            width: parent.width
            height: 48
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Theme.accent
            font.pixelSize: Theme.caption
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        JButton {
            id: nextButton
            objectName: "NextButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: 880
            height: 136
            text: "次へ"
            font.pixelSize: Theme.title
            labelColor: Theme.textOnAccent
            remoteForward: true
            // Where the press leads, said with the button.
            Accessible.description: nextCaption.text
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }
    }
}

import QtQuick
import "../../Style"

// Bingo: the appeal and the history above, the teasing draw and the next button (its label names
// the step) below. The three side buttons stay hidden until the draws begin.
ContentScreen {
    id: screen

    title: "ビンゴ"
    operationHeight: 2 * Theme.touchHeight + 48 + Theme.gap

    Item {
        objectName: "Option"
        x: Theme.margin
        y: screen.operationTop
        width: parent.width - 2 * Theme.margin
        height: Theme.touchHeight

        JButton {
            objectName: "AppealButton"
            visible: false
            width: 540
            text: "ビンゴアピール"
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }

        JButton {
            objectName: "OptionButton"
            visible: false
            anchors.right: parent.right
            width: 540
            text: "履歴確認"
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }
    }

    Item {
        objectName: "Operation"
        x: Theme.margin
        y: screen.operationTop + Theme.touchHeight + Theme.gap
        width: parent.width - 2 * Theme.margin
        height: Theme.touchHeight + 48

        JButton {
            objectName: "SuperBingoButton"
            visible: false
            width: 540
            height: Theme.touchHeight + 48
            text: "あおり抽選"
            font.pixelSize: Theme.title
            labelColor: Theme.textOnAccent
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }

        JButton {
            objectName: "NextButton"
            anchors.right: parent.right
            width: 540
            height: Theme.touchHeight + 48
            text: "次へ"
            remoteForward: true
            font.pixelSize: Theme.title
            labelColor: Theme.textOnAccent
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }
    }
}

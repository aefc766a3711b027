import QtQuick
import "../../Style"

// The count show: the sound buttons and the option button above the long next button, whose
// label names the step it leads to.
ContentScreen {
    id: screen

    title: "何人いるでショー！"
    operationHeight: 2 * Theme.touchHeight + 48 + Theme.gap

    Item {
        objectName: "Operation"
        x: Theme.margin
        y: screen.operationTop
        width: parent.width - 2 * Theme.margin
        height: screen.operationHeight

        Row {
            spacing: Theme.gap

            JButton {
                objectName: "CorrectButton"
                width: 352
                text: "祝福♪"
                enabled: false
                source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
            }

            JButton {
                objectName: "NotCorrectButton"
                width: 352
                text: "残念♪"
                enabled: false
                source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
            }
        }

        JButton {
            objectName: "NextButton"
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.touchHeight + 48
            text: "質問をする"
            remoteForward: true
            font.pixelSize: Theme.title
            labelColor: Theme.textOnAccent
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_imp_long_dis.svg"
        }
    }

    Item {
        objectName: "Option"
        anchors.right: parent.right
        anchors.rightMargin: Theme.margin
        y: screen.operationTop
        width: 352
        height: Theme.touchHeight

        JButton {
            objectName: "OptionButton"
            anchors.fill: parent
            text: "オプション"
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }
    }
}

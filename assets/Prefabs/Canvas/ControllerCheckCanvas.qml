import QtQuick
import "../../Style"

// The controller check: the start button before the check; during it the responder count with the
// party's total and the details list, in the same band.
ContentScreen {
    id: screen

    title: "コントローラーチェック"
    operationHeight: Theme.touchHeight + 96

    Item {
        objectName: "Operation"
        x: Theme.margin
        y: screen.operationTop
        width: parent.width - 2 * Theme.margin
        height: screen.operationHeight

        BodyText {
            objectName: "TotalNumText"
            visible: false
            width: 300
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.1
            text: "応答人数"
        }

        Rectangle {
            objectName: "NumberBox"
            visible: false
            x: 300 + Theme.gap
            width: 380
            height: parent.height
            radius: Theme.radius
            color: Theme.surfaceRaised
            border.color: Theme.accent
            border.width: 3

            Text {
                objectName: "Text"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.display
                font.bold: true
                color: Theme.accent
                text: "0"
            }
        }

        JButton {
            objectName: "OptionButton"
            visible: false
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 376
            text: "詳細リスト"
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }

        JButton {
            objectName: "NextButton"
            anchors.fill: parent
            text: "開始"
            remoteForward: true
            font.pixelSize: Theme.title
            labelColor: Theme.textOnAccent
            enabled: false
            source: "qrc:/jovanta/Images/Button/texture_button_disabled.svg"
        }
    }
}

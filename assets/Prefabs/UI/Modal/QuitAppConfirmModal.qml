import QtQuick
import "../../../Style"

// Asks whether to end the application.
ModalScrim {
    ModalPanel {
        objectName: "ModalPanel"

        BodyText {
            objectName: "Explanation"
            anchors.top: parent.top
            anchors.topMargin: 96
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * Theme.margin
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.title
            text: "アプリを終了しますか？"
        }

        Row {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap

            JButton {
                objectName: "NoButton"
                cancels: true
                width: 400
                text: "いいえ"
            }

            JButton {
                objectName: "YesButton"
                width: 400
                text: "はい"
                tint: Theme.accent
                labelColor: Theme.textOnAccent
            }
        }
    }
}

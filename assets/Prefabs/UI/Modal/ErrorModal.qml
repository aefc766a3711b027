import QtQuick
import "../../../Style"

// An error message with one button.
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
            text: ""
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
                text: "閉じる"
            }
        }
    }
}

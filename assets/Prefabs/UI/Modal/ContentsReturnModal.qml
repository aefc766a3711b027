import QtQuick
import "../../../Style"

// Offers to go back to a content that is still running.
ModalScrim {
    ModalPanel {
        objectName: "ModalPanel"

        BodyText {
            id: lead
            anchors.top: parent.top
            anchors.topMargin: 80
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textMuted
            text: "進行中のコンテンツがあります"
        }

        Item {
            objectName: "ContentsTitle"
            anchors.top: lead.bottom
            anchors.topMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * Theme.margin
            height: 220

            TitleText {
                objectName: "Title"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Row {
            objectName: "Selection"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap

            JButton {
                objectName: "CancelButton"
                cancels: true
                width: 400
                text: "メニューに残る"
            }

            JButton {
                objectName: "OKButton"
                width: 400
                text: "再開する"
                tint: Theme.accent
                labelColor: Theme.textOnAccent
            }
        }
    }
}

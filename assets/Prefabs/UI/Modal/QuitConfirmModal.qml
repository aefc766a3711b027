import QtQuick
import "../../../Style"

// Asks whether to end the running content and go back to the main menu.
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
            text: "コンテンツを終了してメインメニューに戻りますか？"
        }

        Item {
            objectName: "ContentsTitle"
            anchors.top: lead.bottom
            anchors.topMargin: Theme.margin
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * Theme.margin
            height: 260

            TitleText {
                objectName: "Title"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
            }
        }

        Row {
            objectName: "Selection"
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

import QtQuick
import "../../../Style"

// Asks whether to log out.
ModalScrim {
    ModalPanel {
        objectName: "ModalPanel"

        // The question large, what it means below it at a size that keeps the sentence whole.
        Column {
            anchors.top: parent.top
            anchors.topMargin: 96
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * Theme.margin
            spacing: Theme.gap

            BodyText {
                objectName: "Explanation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.title
                text: "ログアウトしますか？"
            }

            BodyText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: Theme.textMuted
                text: "保存されたログイン情報は削除されます。"
            }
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

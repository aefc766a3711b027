import QtQuick
import "../../../Style"

// A wait with a spinning bar.
ModalScrim {
    Column {
        anchors.centerIn: parent
        spacing: Theme.margin

        Spinner {
            objectName: "Spinner"
            anchors.horizontalCenter: parent.horizontalCenter
        }

        BodyText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "パーティーデータを確認しています…"
        }
    }
}

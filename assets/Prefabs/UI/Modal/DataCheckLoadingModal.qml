import QtQuick
import "../../../Style"

// A wait with a spinning bar.
ModalScrim {
    // A card behind the wait, for screens that lay it over a busy layout.
    Rectangle {
        objectName: "Background"
        anchors.centerIn: parent
        width: 900
        height: 420
        radius: Theme.radiusLarge
        color: Theme.surface
        border.color: Theme.accentDeep
        border.width: 3
        visible: false
    }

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

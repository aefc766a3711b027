import QtQuick

// Clock and battery along the top edge.
Item {
    height: 72

    BodyText {
        objectName: "timeText"
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: Theme.caption
        color: Theme.textMuted
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        BodyText {
            objectName: "batteryText"
            font.pixelSize: Theme.caption
            color: Theme.textMuted
            anchors.verticalCenter: parent.verticalCenter
        }

        Rectangle {
            objectName: "batteryBackImage"
            width: 72
            height: 32
            radius: 6
            color: "transparent"
            border.color: Theme.textMuted
            border.width: 3
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                objectName: "batteryRateImage"
                x: 0
                width: 0
                height: parent.height
                radius: 6
                color: Theme.success
            }
        }
    }
}

import QtQuick
import "../../../../Style"

// One team's leader: the team colour with its name, the leader's name and the change button.
Rectangle {
    width: parent ? parent.width : 1056
    height: 150
    radius: Theme.radiusSmall
    color: Theme.surfaceRaised

    Rectangle {
        objectName: "TeamColor"
        x: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        height: 110
        radius: Theme.radiusSmall
        color: "transparent"

        Text {
            objectName: "Text"
            anchors.centerIn: parent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.title
            font.bold: true
            color: "white"
            text: ""
        }
    }

    Text {
        objectName: "LeaderName"
        x: 200
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - 320
        font.family: Theme.fontFamily
        font.pixelSize: Theme.title
        color: Theme.text
        elide: Text.ElideRight
        text: ""
    }

    Item {
        objectName: "ButtonArea"
        anchors.right: parent.right
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        width: 260
        height: 110

        JButton {
            objectName: "ChangeButton"
            anchors.fill: parent
            font.pixelSize: Theme.body
            text: "変更"
        }
    }
}

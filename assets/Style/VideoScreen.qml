import QtQuick

// The big screen's video feed with its "no picture" indication on top.
Rectangle {
    objectName: "VideoScreen"
    radius: Theme.radius
    color: "#000000"
    border.color: Theme.outline
    border.width: 2
    clip: true

    Image {
        objectName: "VideoView"
        anchors.fill: parent
        anchors.margins: 2
        fillMode: Image.PreserveAspectFit
        cache: false

        Rectangle {
            objectName: "ErrorView"
            anchors.fill: parent
            color: "#d0000000"
            visible: false

            BodyText {
                anchors.centerIn: parent
                color: Theme.danger
                font.pixelSize: Theme.title
                text: "映像が受信できません"
            }
        }
    }
}

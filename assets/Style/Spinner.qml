import QtQuick

// The loading spinner; its bar "rotationBar" is turned by the loading-screen controller.
Item {
    width: 200
    height: 200

    Image {
        objectName: "rotationBar"
        anchors.fill: parent
        source: "qrc:/jovanta/Images/Misc/loading_bar.svg"
        sourceSize.width: width
        sourceSize.height: height
    }
}

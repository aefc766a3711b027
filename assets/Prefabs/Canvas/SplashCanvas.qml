import QtQuick
import "../../Style"

// The launch splash: one picture per way of holding the device; the fade controller shows one.
ScreenCanvas {
    Image {
        objectName: "fadeImage_ver"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: "qrc:/jovanta/Images/Splash/fade_ver.svg"
        visible: false
        opacity: 0
    }

    Image {
        objectName: "fadeImage_ver_upsidedown"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: "qrc:/jovanta/Images/Splash/fade_ver_upsidedown.svg"
        visible: false
        opacity: 0
    }

    Image {
        objectName: "fadeImage_hor_left"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: "qrc:/jovanta/Images/Splash/fade_hor_left.svg"
        visible: false
        opacity: 0
    }

    Image {
        objectName: "fadeImage_hor_right"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: "qrc:/jovanta/Images/Splash/fade_hor_right.svg"
        visible: false
        opacity: 0
    }
}

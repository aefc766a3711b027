import QtQuick

// The dimmed layer under a dialog; it takes every touch so nothing below can be pressed.
Rectangle {
    anchors.fill: parent
    color: Theme.scrim
    z: 100

    MouseArea {
        anchors.fill: parent
        preventStealing: true
    }
}

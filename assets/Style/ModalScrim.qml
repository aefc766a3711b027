import QtQuick

// The dimmed layer under a dialog; it takes every touch so nothing below can be pressed. It is the
// dialog to assistive technology, named by the dialog's texts.
Rectangle {
    anchors.fill: parent
    color: Theme.scrim
    z: 100

    Accessible.role: Accessible.Dialog

    MouseArea {
        anchors.fill: parent
        preventStealing: true
    }
}

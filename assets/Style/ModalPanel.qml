import QtQuick

// The card in the middle of a dialog.
Rectangle {
    anchors.centerIn: parent
    width: 1000
    height: 760
    radius: Theme.radiusLarge
    color: Theme.surface
    border.color: Theme.accentDeep
    border.width: 3
}

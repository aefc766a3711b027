import QtQuick

// A main-menu button that opens a content's launch dialog.
JButton {
    property int contentsType: 0
    property string modalType: "menu"
    property string targetModal: "ConfirmationModal"

    width: 540
    // Four rows of two fit under the video, so every content shows without scrolling.
    height: 150
    tint: Theme.surfaceRaised
    font.pixelSize: Theme.body
}

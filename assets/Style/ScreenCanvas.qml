import QtQuick

// The root of every screen template: a 1200 × 1920 canvas that the screen manager scales.
Item {
    readonly property bool canvas: true
    width: 1200
    height: 1920

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.backgroundTop }
            GradientStop { position: 0.55; color: Theme.background }
        }
    }
}

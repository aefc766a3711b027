import QtQuick
import QtQuick.Controls.Basic as Controls

// The one button type. Its label element "Text" carries the text presenters dispatch on; a
// button that shows no label (an icon) says what it does in `description`, which is its
// accessible name. The window's keys find buttons by two marks: Escape presses the reachable
// `cancels` button (a dialog's No or Close), a presenter remote's forward key the reachable
// `remoteForward` button (a content screen's next button).
Controls.AbstractButton {
    id: control

    property string description: ""
    property url source: ""
    property color tint: Theme.surfaceRaised
    property color labelColor: Theme.text
    property bool showLabel: true
    property url glyph: ""
    property bool cancels: false
    property bool remoteForward: false

    implicitWidth: Theme.touchWide
    implicitHeight: Theme.touchHeight
    font.family: Theme.fontFamily
    font.pixelSize: Theme.body
    font.bold: true

    Accessible.role: Accessible.Button
    Accessible.name: description.length > 0 ? description : text

    background: Rectangle {
        radius: Theme.radius
        color: control.source.toString().length > 0 ? "transparent"
               : !control.enabled ? Theme.disabled
               : control.down ? Qt.lighter(control.tint, Theme.pressLighter) : control.tint
        // Pressed: the gold edge shows where the action is.
        border.color: control.down ? Theme.accent : Theme.outline
        border.width: control.source.toString().length > 0 && !control.down ? 0 : 3
        scale: control.down ? 0.96 : 1.0

        // Reached with the keyboard: a light ring outside the button, on the dark ground around
        // it, so that it shows on every tint and picture (the gold START included).
        Rectangle {
            anchors.fill: parent
            anchors.margins: -Theme.focusGap
            radius: parent.radius + Theme.focusGap
            color: "transparent"
            border.color: Theme.focusRing
            border.width: Theme.focusWidth
            visible: control.visualFocus
        }

        Image {
            anchors.fill: parent
            source: control.source
            sourceSize.width: width
            sourceSize.height: height
        }

        // A pressed picture button lights up, whatever its picture's colours.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.pressGlow
            visible: control.down && control.source.toString().length > 0
        }
    }

    contentItem: Item {
        Image {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) * 0.7
            height: width
            source: control.glyph
            sourceSize.width: width
            sourceSize.height: height
        }
        Text {
            objectName: "Text"
            anchors.fill: parent
            visible: control.showLabel
            text: control.text
            font: control.font
            color: control.enabled ? control.labelColor : Theme.textDisabled
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}

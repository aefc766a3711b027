import QtQuick
import QtQuick.Controls.Basic as Controls

// The one button type. Its label element "Text" carries the text presenters dispatch on.
Controls.AbstractButton {
    id: control

    property url source: ""
    property color tint: Theme.surfaceRaised
    property color labelColor: Theme.text
    property bool showLabel: true
    property url glyph: ""

    implicitWidth: Theme.touchWide
    implicitHeight: Theme.touchHeight
    font.family: Theme.fontFamily
    font.pixelSize: Theme.body
    font.bold: true

    background: Rectangle {
        radius: Theme.radius
        color: control.source.toString().length > 0 ? "transparent"
               : control.enabled ? control.tint : Theme.disabled
        border.color: Theme.outline
        border.width: control.source.toString().length > 0 ? 0 : 2
        opacity: control.down ? 0.75 : 1.0

        Image {
            anchors.fill: parent
            source: control.source
            sourceSize.width: width
            sourceSize.height: height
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

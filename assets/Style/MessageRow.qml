import QtQuick

// One line of the message area: a bubble whose text wraps inside it, the kind's tag set on the
// bubble's top edge (so that it costs no line of its own), and the dimming overlay "DarkenPanel"
// (hidden: the line is lit). To assistive technology the line is its text, described by its kind
// (the badge); a dimmed line reports itself unavailable, as it is not to be read yet.
Item {
    id: row

    property color bubbleColor: Theme.surfaceRaised
    property color borderColor: Theme.outline
    property color textColor: Theme.text
    property int textSize: Theme.body
    property string badge: ""
    property color badgeColor: Theme.outline
    property color badgeTextColor: Theme.text
    property int inset: 0

    readonly property int tagHeight: badgeTag.visible ? badgeTag.height : 0

    width: parent ? parent.width : 0
    height: bubble.y + bubble.height

    Rectangle {
        id: bubble
        objectName: "RoundedRect"
        x: row.inset
        y: row.tagHeight / 2
        width: row.width - row.inset
        height: area.y + area.height + Theme.linePadding
        radius: Theme.radius
        color: row.bubbleColor
        border.color: row.borderColor
        border.width: 2

        Item {
            id: area
            objectName: "TextArea"
            x: Theme.gap
            y: Theme.linePadding + row.tagHeight / 2
            width: parent.width - 2 * Theme.gap
            height: label.height

            Text {
                id: label
                objectName: "Text"
                enabled: !darken.visible
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.description: row.badge
                width: parent.width
                font.family: Theme.fontFamily
                font.pixelSize: row.textSize
                color: row.textColor
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                lineHeight: 1.15
            }
        }
    }

    Rectangle {
        id: badgeTag
        visible: row.badge.length > 0
        x: bubble.x + Theme.gap
        width: badgeText.implicitWidth + 2 * Theme.radiusSmall
        height: Theme.tagHeight
        radius: height / 2
        color: row.badgeColor

        Text {
            id: badgeText
            anchors.centerIn: parent
            text: row.badge
            font.family: Theme.fontFamily
            font.pixelSize: Theme.tag
            font.bold: true
            color: row.badgeTextColor
        }
    }

    Rectangle {
        id: darken
        objectName: "DarkenPanel"
        x: bubble.x
        width: bubble.width
        height: row.height
        radius: bubble.radius
        color: "#b4120e1a"
        visible: false
    }
}

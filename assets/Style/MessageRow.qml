import QtQuick

// One line of the message area: a bubble whose text wraps inside it, and the dimming overlay
// "DarkenPanel" (hidden: the line is lit). To assistive technology the line is its text, described
// by its kind (the badge); a dimmed line reports itself unavailable, as it is not to be read yet.
Item {
    id: row

    property color bubbleColor: Theme.surfaceRaised
    property color borderColor: Theme.outline
    property color textColor: Theme.text
    property int textSize: Theme.body
    property string badge: ""
    property color badgeColor: Theme.textMuted
    property int inset: 0

    width: parent ? parent.width : 0
    height: bubble.height

    Rectangle {
        id: bubble
        objectName: "RoundedRect"
        x: row.inset
        width: row.width - row.inset
        height: area.height + 2 * Theme.gap
        radius: Theme.radius
        color: row.bubbleColor
        border.color: row.borderColor
        border.width: 2

        Item {
            id: area
            objectName: "TextArea"
            x: Theme.gap + 8
            y: Theme.gap
            width: parent.width - 2 * (Theme.gap + 8)
            height: label.height + (badgeText.visible ? badgeText.height + 8 : 0)

            Text {
                id: badgeText
                visible: row.badge.length > 0
                text: row.badge
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption - 6
                font.bold: true
                color: row.badgeColor
            }

            Text {
                id: label
                objectName: "Text"
                enabled: !darken.visible
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.description: row.badge
                y: badgeText.visible ? badgeText.height + 8 : 0
                width: parent.width
                font.family: Theme.fontFamily
                font.pixelSize: row.textSize
                color: row.textColor
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                lineHeight: 1.25
            }
        }
    }

    Rectangle {
        id: darken
        objectName: "DarkenPanel"
        anchors.fill: bubble
        radius: bubble.radius
        color: "#b4120e1a"
        visible: false
    }
}

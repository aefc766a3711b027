import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../../../Style"

// One team member who may take the lead; the whole row is pressed to select it.
Controls.AbstractButton {
    id: row

    property color color: "black"

    width: parent ? parent.width : 1056
    height: 110

    background: Rectangle {
        radius: Theme.radiusSmall
        color: row.color
        border.color: Theme.outline
        border.width: 2
        opacity: row.down ? 0.8 : 1.0
    }

    contentItem: Row {
        leftPadding: Theme.gap
        spacing: Theme.gap

        Item {
            objectName: "ControllerColumn"
            width: 140
            height: row.height

            Text {
                objectName: "Text"
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                font.bold: true
                color: "white"
                text: ""
            }
        }

        Item {
            objectName: "GuestCategoryColumn"
            width: 280
            height: row.height

            Text {
                objectName: "Text"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                color: "white"
                text: ""
            }
        }

        Item {
            objectName: "NameColumn"
            width: row.width - 140 - 280 - 4 * Theme.gap
            height: row.height

            Text {
                objectName: "Text"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                color: "white"
                text: ""
            }
        }
    }

    Text {
        objectName: "GuestId"
        visible: false
        text: ""
    }
}

import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../../../Style"

// One team member who may take the lead, a delegate of the change panel's list: it shows the
// values its properties are given; the whole row is pressed to select it.
Controls.AbstractButton {
    id: row
    // To assistive technology a row of the list, named by the texts it shows (Qt Quick
    // Controls would make it a button).
    property int accessibleRole: Accessible.ListItem

    property color color: "black"
    property string controller: ""
    property color controllerColor: "white"
    property string category: ""
    property color categoryColor: "white"
    property string name: ""
    property color nameColor: "white"
    property string guestId: ""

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
                color: row.controllerColor
                text: row.controller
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
                color: row.categoryColor
                text: row.category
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
                color: row.nameColor
                text: row.name
            }
        }
    }

    Text {
        objectName: "GuestId"
        visible: false
        text: row.guestId
    }
}

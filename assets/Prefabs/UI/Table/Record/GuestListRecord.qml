import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../../../Style"

// One guest of the guest list, a delegate of the table's list: it shows the values its properties
// are given. "color" is the row's colour (yellow while selected); each column shows its text in its
// child "Text"; "photo" is the decoded photo, empty until it is there. "ControllerId" is not shown.
Controls.AbstractButton {
    id: record
    // To assistive technology a row of the list, named by the texts it shows (Qt Quick
    // Controls would make it a button).
    property int accessibleRole: Accessible.ListItem

    property color color: "#000000"
    property string status: ""
    property color statusColor: "#ffffff"
    property string number: ""
    property color numberColor: "#ffffff"
    property string picture: ""
    property color pictureColor: "#ffffff"
    property string photo: ""
    property string category: ""
    property color categoryColor: "#ffffff"
    property string name: ""
    property color nameColor: "#ffffff"
    property string last: ""
    property color lastColor: "#ffffff"
    property string controllerId: ""

    width: parent ? parent.width : 0
    height: 96

    background: Rectangle {
        radius: Theme.radiusSmall
        color: record.color
        border.color: Theme.outline
        border.width: 1
        opacity: record.down ? 0.7 : 1.0
    }

    contentItem: Row {
        leftPadding: 12

        Item {
            objectName: "StatusColumn"
            width: 140
            height: record.height

            Text {
                objectName: "Text"
                anchors.fill: parent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption
                color: record.statusColor
                text: record.status
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Item {
            objectName: "NumberColumn"
            width: 100
            height: record.height

            Text {
                objectName: "Text"
                anchors.fill: parent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption
                color: record.numberColor
                text: record.number
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Item {
            objectName: "PictureColumn"
            width: 150
            height: record.height

            Image {
                objectName: "Photo"
                x: 6
                y: 8
                width: 80
                height: 80
                fillMode: Image.PreserveAspectCrop
                cache: false
                source: record.photo
            }

            Text {
                objectName: "Text"
                x: 92
                width: 54
                height: parent.height
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption
                color: record.pictureColor
                text: record.picture
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Item {
            objectName: "GuestCategoryColumn"
            width: 200
            height: record.height

            Text {
                objectName: "Text"
                anchors.fill: parent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption - 2
                color: record.categoryColor
                text: record.category
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                // Keeps coloured names legible on the yellow of a selected row.
                style: Text.Outline
                styleColor: "#80000000"
            }
        }

        Item {
            objectName: "NameColumn"
            width: 330
            height: record.height

            Text {
                objectName: "Text"
                anchors.fill: parent
                anchors.leftMargin: 12
                font.family: Theme.fontFamily
                font.pixelSize: Theme.caption
                color: record.nameColor
                text: record.name
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                // Keeps coloured names legible on the yellow of a selected row.
                style: Text.Outline
                styleColor: "#80000000"
            }
        }

        Item {
            objectName: "LastColumn"
            width: 100
            height: record.height

            Text {
                objectName: "Text"
                anchors.fill: parent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                font.bold: true
                color: record.lastColor
                text: record.last
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        Text {
            objectName: "ControllerId"
            visible: false
            text: record.controllerId
        }
    }
}

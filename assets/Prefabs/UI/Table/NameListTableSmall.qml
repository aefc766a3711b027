import QtQuick
import "../../../Style"
import "Record"

// The controller table: controller, category, name and the last column the presenter names.
Rectangle {
    x: Theme.margin
    y: 420
    width: 1200 - 2 * Theme.margin
    height: 1240
    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.outline
    border.width: 2
    clip: true

    Item {
        id: header
        objectName: "Header"
        x: Theme.gap
        y: 12
        width: parent.width - 2 * Theme.gap
        height: 64

        Row {
            objectName: "HeaderLabelArea"
            anchors.fill: parent
            leftPadding: 16
            spacing: 12

            Item {
                objectName: "Number"
                width: 110
                height: parent.height

                Text {
                    objectName: "Text"
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.caption
                    color: Theme.textMuted
                    text: "No."
                }
            }

            Item {
                objectName: "Category"
                width: 240
                height: parent.height

                Text {
                    objectName: "Text"
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.caption
                    color: Theme.textMuted
                    text: "区分"
                }
            }

            Item {
                objectName: "Name"
                width: 500
                height: parent.height

                Text {
                    objectName: "Text"
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.caption
                    color: Theme.textMuted
                    text: "氏名"
                }
            }

            Item {
                objectName: "Last"
                width: 150
                height: parent.height

                Text {
                    objectName: "Text"
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.caption
                    color: Theme.textMuted
                    text: ""
                }
            }
        }
    }

    Item {
        objectName: "Scroll View"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.gap

        // The presenter's rows; a delegate is made as its row scrolls in.
        ListView {
            objectName: "Rows"
            anchors.fill: parent
            clip: true
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 360
            // Rows that scroll out are kept for the rows scrolling in.
            reuseItems: true

            delegate: NameListRecordSmall {
                color: model.color
                number: model.number
                numberColor: model.numberColor
                category: model.category
                categoryColor: model.categoryColor
                name: model.name
                nameColor: model.nameColor
                last: model.last
                lastColor: model.lastColor
                controllerId: model.controllerId
                enabled: model.enabled
                onClicked: ListView.view.model.press(index)
            }
        }
    }
}

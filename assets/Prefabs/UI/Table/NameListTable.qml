import QtQuick
import "../../../Style"
import "Record"

// The guest table with results: rank, points, time, category, name and button.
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
                    text: "順位"
                }
            }

            Item {
                objectName: "Point"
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
                    text: "得点"
                }
            }

            Item {
                objectName: "Time"
                width: 130
                height: parent.height

                Text {
                    objectName: "Text"
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.caption
                    color: Theme.textMuted
                    text: "タイム"
                }
            }

            Item {
                objectName: "Category"
                width: 220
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
                width: 300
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
                width: 100
                height: parent.height

                Text {
                    objectName: "Text"
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.caption
                    color: Theme.textMuted
                    text: "ボタン"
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

            delegate: NameListRecord {
                color: model.color
                number: model.number
                numberColor: model.numberColor
                point: model.point
                pointColor: model.pointColor
                time: model.time
                timeColor: model.timeColor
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

import QtQuick
import "../../../Style"
import "Record"

// The guest list's table: a heading row and the rows in the list "Scroll View/Rows".
Item {
    x: Theme.margin
    y: 310
    width: parent ? parent.width - 2 * Theme.margin : 0
    height: parent ? parent.height - y - 200 : 0

    Rectangle {
        id: heading
        width: parent.width
        height: 64
        radius: Theme.radiusSmall
        color: Theme.surfaceRaised

        Row {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12

            Repeater {
                model: [["状態", 140], ["番号", 100], ["写真", 150], ["区分", 200], ["氏名", 330],
                        ["ボタン", 100]]

                Text {
                    width: modelData[1]
                    height: heading.height
                    text: modelData[0]
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.caption - 4
                    color: Theme.textMuted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    Item {
        objectName: "Scroll View"
        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The presenter's rows; a delegate is made as its row scrolls in.
        ListView {
            objectName: "Rows"
            anchors.fill: parent
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 400
            // Rows that scroll out are kept for the rows scrolling in.
            reuseItems: true

            delegate: GuestListRecord {
                width: ListView.view.width
                color: model.color
                status: model.status
                statusColor: model.statusColor
                number: model.number
                numberColor: model.numberColor
                picture: model.picture
                pictureColor: model.pictureColor
                photo: model.photo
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

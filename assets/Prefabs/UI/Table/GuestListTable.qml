import QtQuick
import "../../../Style"

// The guest list's table: a heading row and the rows in "Scroll View/Viewport/Content".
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

        Flickable {
            objectName: "Viewport"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                objectName: "Content"
                width: parent.width
                spacing: 4
            }
        }
    }
}

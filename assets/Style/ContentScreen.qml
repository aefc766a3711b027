import QtQuick

// The frame of a content screen: the quit and guest-list buttons, the content's name, the video
// feed and the scrolling message area. A screen's own controls go into "UI" and sit in the band of
// `operationHeight` below the message area.
ScreenCanvas {
    id: screen

    property string title: ""
    property int operationHeight: 0
    readonly property int operationTop: height - Theme.margin - operationHeight
    default property alias controls: ui.data

    Item {
        id: ui
        objectName: "UI"
        anchors.fill: parent

        JButton {
            objectName: "QuitButton"
            x: Theme.margin
            y: 64
            width: 240
            height: 104
            text: "終了"
            font.pixelSize: Theme.caption
        }

        TitleText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 76
            width: 560
            height: 80
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Theme.title
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.caption
            wrapMode: Text.NoWrap
            text: screen.title
        }

        JButton {
            objectName: "NameListButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            y: 64
            width: 240
            height: 104
            text: "名簿"
            font.pixelSize: Theme.caption
        }

        VideoScreen {
            id: video
            anchors.horizontalCenter: parent.horizontalCenter
            y: 188
            width: 576
            height: width * 9 / 16
        }

        Rectangle {
            objectName: "ContentPanel"
            x: Theme.margin
            y: video.y + video.height + Theme.lineGap
            width: parent.width - 2 * Theme.margin
            height: screen.operationTop - y - (screen.operationHeight > 0 ? Theme.lineGap : 0)
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.outline
            border.width: 2

            Item {
                objectName: "ContentScroll"
                anchors.fill: parent
                anchors.margins: Theme.lineGap

                Flickable {
                    objectName: "Viewport"
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: lines.height
                    boundsBehavior: Flickable.StopAtBounds

                    Column {
                        id: lines
                        objectName: "Content"
                        width: parent.width
                        spacing: Theme.lineGap
                    }
                }
            }
        }

        // A press the server did not confirm, or one not sent because the connection is down:
        // laid over the foot of the message area, just above the buttons it concerns.
        Rectangle {
            objectName: "PressNotice"
            visible: false
            x: Theme.margin + Theme.gap
            width: parent.width - 2 * (Theme.margin + Theme.gap)
            height: noticeText.implicitHeight + 2 * Theme.gap
            y: screen.operationTop - Theme.gap - height - Theme.gap
            radius: Theme.radiusSmall
            color: Theme.surfaceRaised
            border.color: Theme.danger
            border.width: 3
            Accessible.role: Accessible.AlertMessage
            Accessible.name: noticeText.text

            BodyText {
                id: noticeText
                objectName: "Text"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.gap
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.danger
                font.pixelSize: Theme.caption
            }
        }
    }
}

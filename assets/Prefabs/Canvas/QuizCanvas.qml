import QtQuick
import "../../Style"

// The screen of a quiz-style content: the screen video, the option button with its two caption
// lines, the lines to read, and the next button with the caption naming the next step.
ScreenCanvas {
    Item {
        objectName: "UI"
        anchors.fill: parent

        JButton {
            objectName: "QuitButton"
            x: Theme.margin
            y: 40
            width: 220
            height: 104
            text: "終了"
            font.pixelSize: Theme.caption
        }

        JButton {
            objectName: "NameListButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            y: 40
            width: 220
            height: 104
            text: "名簿"
            font.pixelSize: Theme.caption
        }

        Rectangle {
            objectName: "VideoScreen"
            x: Theme.margin
            y: 176
            width: 640
            height: 360
            radius: Theme.radius
            color: "#000000"
            border.color: Theme.outline
            border.width: 2
            clip: true

            Image {
                objectName: "VideoView"
                anchors.fill: parent
                anchors.margins: 2
                fillMode: Image.PreserveAspectFit
                cache: false

                Rectangle {
                    objectName: "ErrorView"
                    anchors.fill: parent
                    color: "#d0000000"
                    visible: false

                    BodyText {
                        anchors.centerIn: parent
                        color: Theme.danger
                        font.pixelSize: Theme.caption
                        text: "映像が受信できません"
                    }
                }
            }
        }

        Rectangle {
            objectName: "Option"
            x: 712
            y: 176
            width: parent.width - x - Theme.margin
            height: 360
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.outline
            border.width: 2

            BodyText {
                objectName: "OptionText1"
                x: Theme.gap
                y: Theme.gap
                width: parent.width - 2 * Theme.gap
                height: 80
                font.pixelSize: Theme.caption
                color: Theme.textMuted
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 2
            }

            BodyText {
                objectName: "OptionText2"
                x: Theme.gap
                y: 104
                width: parent.width - 2 * Theme.gap
                height: 80
                font.pixelSize: Theme.caption
                color: Theme.textMuted
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 2
            }

            JButton {
                objectName: "OptionButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.gap
                width: parent.width - 2 * Theme.gap
                height: 128
                text: "オプション"
                enabled: false
            }
        }

        Rectangle {
            objectName: "ContentPanel"
            x: Theme.margin
            y: 568
            width: parent.width - 2 * Theme.margin
            height: 1020
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.outline
            border.width: 2
            clip: true

            Item {
                objectName: "ContentScroll"
                anchors.fill: parent
                anchors.margins: Theme.gap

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
                        spacing: Theme.gap
                    }
                }
            }
        }

        Item {
            objectName: "Operation"
            x: Theme.margin
            y: 1612
            width: parent.width - 2 * Theme.margin
            height: parent.height - y - 40

            BodyText {
                objectName: "NextContentText"
                width: parent.width
                height: 80
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.accent
                font.pixelSize: Theme.caption
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            JButton {
                objectName: "NextButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: 880
                height: 150
                text: "次へ"
                font.pixelSize: Theme.title
                labelColor: Theme.textOnAccent
                enabled: false
            }
        }
    }
}

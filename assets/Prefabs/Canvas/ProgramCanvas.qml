import QtQuick
import "../../Style"

// The programme lines of the party, laid over the main menu: pick one, show it on the big screen
// or take the display down.
Item {
    readonly property bool canvas: true
    width: 1200
    height: 1920

    ModalScrim {
        Rectangle {
            objectName: "ProgramPanel"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.margin
            height: 1640
            radius: Theme.radiusLarge
            color: Theme.surface
            border.color: Theme.accentDeep
            border.width: 3

            TitleText {
                id: title
                x: Theme.margin
                y: Theme.margin
                text: "演目表示"
            }

            BodyText {
                anchors.left: title.right
                anchors.leftMargin: Theme.gap
                anchors.baseline: title.baseline
                color: Theme.textMuted
                font.pixelSize: Theme.caption
                text: "表示する演目を選んでください"
            }

            Item {
                objectName: "Scroll"
                x: Theme.margin
                y: 160
                width: parent.width - 2 * Theme.margin
                height: parent.height - y - 220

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
                        spacing: 16
                    }
                }
            }

            Row {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.margin
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gap

                JButton {
                    objectName: "CloseButton"
                    cancels: true
                    width: 300
                    text: "閉じる"
                }

                JButton {
                    objectName: "HideButton"
                    width: 300
                    text: "表示取消"
                }

                JButton {
                    objectName: "ShowButton"
                    width: 300
                    text: "表示"
                    source: "qrc:/jovanta/Images/Button/texture_button_important.svg"
                    labelColor: Theme.textOnAccent
                }
            }
        }
    }
}

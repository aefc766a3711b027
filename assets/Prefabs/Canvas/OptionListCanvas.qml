import QtQuick
import "../../Style"

// The option list, laid over a content screen: a title, the order button, the guest table (added
// under ModalPanel by the presenter) and the closing and confirming buttons.
ScreenCanvas {
    // It covers the content screen whole: nothing below can be pressed, and it is a dialog to
    // assistive technology.
    ModalScrim {
        color: "transparent"

        Item {
            objectName: "ModalPanel"
            anchors.fill: parent

            Item {
                objectName: "TitlePanel"
                x: Theme.margin
                y: 72
                width: parent.width - 2 * Theme.margin - 340
                height: 150

                TitleText {
                    objectName: "Title"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: ""
                }

                BodyText {
                    objectName: "Supplement"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    color: Theme.textMuted
                    visible: false
                    text: ""
                }
            }

            Item {
                objectName: "Panel"
                x: parent.width - Theme.margin - width
                y: 96
                width: 300
                height: 104

                JButton {
                    objectName: "OrderButton"
                    anchors.fill: parent
                    font.pixelSize: 28
                    text: "順位順"
                }
            }

            BodyText {
                objectName: "Explanation"
                x: Theme.margin
                y: 224
                width: parent.width - 2 * Theme.margin
                height: 150
                font.pixelSize: Theme.caption
                lineHeight: 1.2
                text: ""
            }

            Row {
                x: Theme.margin
                y: 1700
                spacing: Theme.gap

                JButton {
                    objectName: "CloseButton"
                    cancels: true
                    width: (1200 - 2 * Theme.margin - Theme.gap) / 2
                    height: 160
                    text: "閉じる"
                }

                JButton {
                    objectName: "EnterButton"
                    width: (1200 - 2 * Theme.margin - Theme.gap) / 2
                    height: 160
                    tint: Theme.accentDeep
                    labelColor: Theme.textOnAccent
                    text: "決定"
                }
            }
        }
    }
}

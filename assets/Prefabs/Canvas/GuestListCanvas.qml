import QtQuick
import "../../Style"

// The party's guest roster with each guest's controller, laid over the current screen. The table
// ("Prefabs/UI/Table/GuestListTable") is created under "ModalPanel" when the roster is built.
Item {
    readonly property bool canvas: true
    width: 1200
    height: 1920

    ModalScrim {
        Rectangle {
            objectName: "ModalPanel"
            anchors.centerIn: parent
            width: parent.width - 2 * 32
            height: 1820
            radius: Theme.radiusLarge
            color: Theme.surface
            border.color: Theme.accentDeep
            border.width: 3

            Item {
                objectName: "TitlePanel"
                x: Theme.margin
                y: 36
                width: parent.width - 2 * Theme.margin
                height: 120

                TitleText {
                    objectName: "Title"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "名簿"
                }

                BodyText {
                    objectName: "Supplement"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    color: Theme.textMuted
                    font.pixelSize: Theme.caption
                    lineHeight: 1.1
                }
            }

            Row {
                objectName: "Panel"
                x: Theme.margin
                y: 176
                spacing: Theme.gap

                JButton {
                    objectName: "OrderButton"
                    width: 300
                    height: 104
                    text: "氏名順"
                    font.pixelSize: 28
                }

                JButton {
                    objectName: "SelectAllButton"
                    width: 240
                    height: 104
                    text: "全選択"
                    font.pixelSize: Theme.caption
                }

                JButton {
                    objectName: "DeselectAllButton"
                    width: 240
                    height: 104
                    text: "全解除"
                    font.pixelSize: Theme.caption
                }
            }

            Row {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 36
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gap

                JButton {
                    objectName: "CloseButton"
                    cancels: true
                    width: 400
                    text: "閉じる"
                }

                JButton {
                    objectName: "EnterButton"
                    width: 480
                    text: "呼び出し"
                    source: "qrc:/jovanta/Images/Button/texture_button_normal.svg"
                }
            }
        }
    }
}

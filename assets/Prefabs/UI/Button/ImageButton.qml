import QtQuick
import "../../../Style"

// One prize of the prize picker: its picture with its number below.
Item {
    width: 300
    height: 370

    JButton {
        objectName: "Button"
        width: 300
        height: 300
        description: number.text + "番の賞品を選ぶ"
        showLabel: false
        Accessible.checkable: true
        Accessible.checked: selected.visible

        Image {
            objectName: "Image"
            anchors.fill: parent
            anchors.margins: 12
            fillMode: Image.PreserveAspectFit
            cache: false
        }
    }

    BodyText {
        id: number
        objectName: "NumberText"
        y: 310
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        font.bold: true
    }

    Rectangle {
        id: selected
        objectName: "SelectedLine"
        width: 300
        height: 300
        anchors.margins: -8
        radius: Theme.radius
        color: "transparent"
        border.color: Theme.accent
        border.width: 6
        visible: false
    }
}

import QtQuick
import "../../../Style"

// One answer of the ad-lib menu: the answer letter beside the choice's text. The chosen answer
// carries the mark "SelectedLine", and reports itself checked.
Item {
    width: 984
    height: 150

    JButton {
        objectName: "Button"
        anchors.fill: parent
        // The letter keeps the left end of the button; the choice's text takes the rest.
        rightPadding: width - 150
        font.pixelSize: Theme.headline
        Accessible.checkable: true
        Accessible.checked: selected.visible

        BodyText {
            objectName: "AnswerDetail"
            x: 170
            width: parent.width - x - Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            maximumLineCount: 2
            lineHeight: 1.0
        }
    }

    Text {
        objectName: "HiddenText"
        visible: false
    }

    Rectangle {
        id: selected
        objectName: "SelectedLine"
        anchors.fill: parent
        anchors.margins: -8
        radius: Theme.radius + 8
        color: "transparent"
        border.color: Theme.accent
        border.width: 6
        visible: false
    }
}

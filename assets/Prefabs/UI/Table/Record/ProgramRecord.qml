import QtQuick
import "../../../../Style"

// One programme line; "Text" shows the upper and lower text, "ProgramId" keeps the line's id.
JButton {
    width: parent ? parent.width : 0
    height: 150
    source: "qrc:/jovanta/Images/gradient_gray.svg"
    font.pixelSize: Theme.body
    font.bold: false

    Text {
        objectName: "ProgramId"
        visible: false
    }
}

import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../../../Style"

// One controller with its guest and the button it pressed last.
// A delegate of the table's list: it shows the values its properties are given, each column a
// text and its colour. The list makes rows only as they scroll in; each is flat, columns at fixed
// places, so that scrolling makes them fast.
Controls.AbstractButton {
    id: row
    // To assistive technology a row of the list, named by the texts it shows (Qt Quick
    // Controls would make it a button).
    property int accessibleRole: Accessible.ListItem

    property color color: "black"
    property string number: ""
    property color numberColor: "white"
    property string category: ""
    property color categoryColor: "white"
    property string name: ""
    property color nameColor: "white"
    property string last: ""
    property color lastColor: "white"
    property string controllerId: ""

    width: 1056
    height: 84

    Rectangle { anchors.fill: parent; radius: 8; color: row.color; border.color: Theme.outline; border.width: 1 }
    Text { objectName: "NumberColumn"; x: 16; width: 110; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; font.bold: true; color: row.numberColor; text: row.number }
    Text { objectName: "GuestCategoryColumn"; x: 138; width: 240; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; elide: Text.ElideRight; color: row.categoryColor; text: row.category }
    Text { objectName: "NameColumn"; x: 390; width: 500; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; elide: Text.ElideRight; color: row.nameColor; text: row.name }
    Text { objectName: "LastColumn"; x: 902; width: 150; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; font.bold: true; color: row.lastColor; text: row.last }
    Text { objectName: "ControllerId"; visible: false; text: row.controllerId }
}

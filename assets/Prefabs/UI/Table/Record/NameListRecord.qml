import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../../../Style"

// One guest with a result; in the choosing lists the whole row is tapped.
// Hundreds of these make one table, so the row is as flat as it can be: columns at fixed places.
Controls.AbstractButton {
    id: row

    property color color: "black"

    width: 1056
    height: 84

    Rectangle { anchors.fill: parent; radius: 8; color: row.color; border.color: Theme.outline; border.width: 1 }
    Text { objectName: "NumberColumn"; x: 16; width: 110; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; font.bold: true; color: "white" }
    Text { objectName: "PointColumn"; x: 138; width: 110; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; color: "white" }
    Text { objectName: "TimeColumn"; x: 260; width: 130; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; color: "white" }
    Text { objectName: "GuestCategoryColumn"; x: 402; width: 220; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; elide: Text.ElideRight; color: "white" }
    Text { objectName: "NameColumn"; x: 634; width: 300; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; elide: Text.ElideRight; color: "white" }
    Text { objectName: "LastColumn"; x: 946; width: 100; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; font.bold: true; color: "white" }
    Text { objectName: "ControllerId"; visible: false }
}

import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../../../Style"

// One team member with its controller, team and reception state.
// Hundreds of these make one table, so the row is as flat as it can be: columns at fixed places.
Controls.AbstractButton {
    id: row

    property color color: "black"

    width: 1056
    height: 84

    Rectangle { anchors.fill: parent; radius: 8; color: row.color; border.color: Theme.outline; border.width: 1 }
    Text { objectName: "NumberColumn"; x: 16; width: 110; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; font.bold: true; color: "white" }
    Text { objectName: "GuestCategoryColumn"; x: 138; width: 220; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; elide: Text.ElideRight; color: "white" }
    Text { objectName: "NameColumn"; x: 370; width: 380; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; elide: Text.ElideRight; color: "white" }
    Text { objectName: "LastColumn"; x: 762; width: 110; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; font.bold: true; color: "white" }
    Text { objectName: "StatusColumn"; x: 884; width: 150; height: 84; verticalAlignment: Text.AlignVCenter; font.family: Theme.fontFamily; font.pixelSize: 34; color: "white" }
    Text { objectName: "ControllerId"; visible: false }
}

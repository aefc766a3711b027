import QtQuick
import QtQuick.Controls.Basic as Controls

// A large input field for the login form.
Controls.TextField {
    implicitWidth: 880
    implicitHeight: Theme.touchHeight
    font.family: Theme.fontFamily
    font.pixelSize: Theme.title
    color: Theme.text
    placeholderTextColor: Theme.textMuted
    selectionColor: Theme.accentDeep
    leftPadding: Theme.margin
    rightPadding: Theme.margin
    verticalAlignment: TextInput.AlignVCenter
    inputMethodHints: Qt.ImhNoPredictiveText

    Accessible.role: Accessible.EditableText

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.color: parent.activeFocus ? Theme.accent : Theme.outline
        border.width: 3
    }
}

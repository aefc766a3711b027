import QtQuick

Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    font.family: Theme.fontFamily
    font.pixelSize: Theme.body
    color: Theme.text
    wrapMode: Text.Wrap
    lineHeight: 1.3
}

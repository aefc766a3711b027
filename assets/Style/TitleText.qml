import QtQuick

Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    font.family: Theme.fontFamily
    font.pixelSize: Theme.headline
    font.bold: true
    color: Theme.accent
    wrapMode: Text.Wrap
    lineHeight: 1.15
}

import QtQuick

Text {
    font.family: Theme.fontFamily
    font.pixelSize: Theme.body
    color: Theme.text
    wrapMode: Text.Wrap
    lineHeight: 1.3
}

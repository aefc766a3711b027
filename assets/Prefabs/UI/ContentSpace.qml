import QtQuick

// Vertical space between groups of lines.
Item {
    width: parent ? parent.width : 0
    height: 24
}

import QtQuick
import "../../Style"

// Vertical space between groups of lines, beside the gaps the message area keeps anyway.
Item {
    width: parent ? parent.width : 0
    height: Theme.lineGap
}

import QtQuick
import "../../../Style"

// Background for the moderator, not to be read out.
MessageRow {
    bubbleColor: "transparent"
    borderColor: Theme.outline
    textColor: Theme.text
    textSize: Theme.caption
}

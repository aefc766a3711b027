import QtQuick
import "../../../Style"

// A line the big screen's voice says by itself: the blue bubble.
MessageRow {
    bubbleColor: Theme.autoReading
    borderColor: Theme.autoReadingEdge
    textColor: Theme.lineText
    badge: "自動音声"
    badgeColor: Theme.autoReadingEdge
    badgeTextColor: Theme.autoReading
}

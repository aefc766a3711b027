import QtQuick
import "../../../Style"

// A line the moderator reads out: the red bubble.
MessageRow {
    bubbleColor: Theme.moderatorReading
    borderColor: Theme.moderatorReadingEdge
    textColor: Theme.lineText
    textSize: Theme.body + 2
    badge: "司会者"
    badgeColor: Theme.moderatorReadingEdge
    badgeTextColor: Theme.moderatorReading
}

import QtQuick
import "../../../Style"

// A line the moderator reads out.
MessageRow {
    bubbleColor: "#3a2d4f"
    borderColor: Theme.accent
    textColor: Theme.text
    textSize: Theme.body + 4
    badge: "司会者"
    badgeColor: Theme.accent
}

import QtQuick
import "../../../Style"

// What the moderator does next.
MessageRow {
    bubbleColor: "#1b2a2a"
    borderColor: "#3f6b66"
    textColor: "#dff5ef"
    textSize: Theme.caption + 4
    badge: "操作"
    badgeColor: Theme.success
    inset: 48
}

import QtQuick
import "../../../Style"

// What the moderator does next.
MessageRow {
    bubbleColor: Theme.instruction
    borderColor: Theme.instructionEdge
    textColor: "#e8fff8"
    textSize: Theme.caption + 2
    badge: "操作"
    badgeColor: Theme.success
    badgeTextColor: Theme.instruction
    inset: 48
}

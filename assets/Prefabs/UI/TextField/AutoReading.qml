import QtQuick
import "../../../Style"

// A line the big screen announces by itself.
MessageRow {
    bubbleColor: Theme.surfaceRaised
    borderColor: Theme.outline
    textColor: Theme.textMuted
    badge: "自動音声"
}

pragma Singleton
import QtQuick

// The one visual language of every screen: a dark banquet hall, read from a tablet held at arm's
// length. Sizes are in reference pixels of the 1200 × 1920 canvas.
QtObject {
    readonly property string fontFamily: "Noto Sans CJK JP"

    // Colours: deep plum night, warm gold accents, high-contrast ivory text.
    readonly property color background: "#15111f"
    readonly property color backgroundTop: "#241a33"
    readonly property color surface: "#221b30"
    readonly property color surfaceRaised: "#30263f"
    readonly property color outline: "#4a3d5e"
    readonly property color accent: "#f0bd4f"
    readonly property color accentDeep: "#c98b1e"
    readonly property color textOnAccent: "#1c1206"
    readonly property color text: "#f7f1e3"
    readonly property color textMuted: "#b9aecb"
    readonly property color danger: "#ff7a6b"
    readonly property color success: "#6fd39a"
    readonly property color disabled: "#3b3547"
    readonly property color textDisabled: "#7d7590"
    readonly property color scrim: "#c80b0812"
    // The message area's bubbles, by the script's own words: blue for what the big screen's voice
    // says, red for what the moderator reads out. Lit text on each stays above 7:1.
    readonly property color autoReading: "#123a6b"
    readonly property color autoReadingEdge: "#5aa2ff"
    readonly property color moderatorReading: "#6b1620"
    readonly property color moderatorReadingEdge: "#ff7070"
    readonly property color instruction: "#1b2a2a"
    readonly property color instructionEdge: "#3f6b66"
    readonly property color lineText: "#ffffff"
    // Press feedback: a pressed button lightens by this factor, a pressed picture takes the glow.
    readonly property real pressLighter: 1.8
    readonly property color pressGlow: "#50ffffff"
    // The keyboard focus ring, drawn just outside a button.
    readonly property color focusRing: "#ffffff"
    readonly property int focusGap: 10
    readonly property int focusWidth: 6

    // Radii.
    readonly property int radiusSmall: 12
    readonly property int radius: 24
    readonly property int radiusLarge: 40

    // Type scale.
    readonly property int caption: 30
    readonly property int body: 38
    readonly property int title: 48
    readonly property int headline: 60
    readonly property int display: 80
    readonly property int tag: 22

    // Spacing and touch targets: a finger in a dim room needs large, well separated targets.
    readonly property int gap: 24
    readonly property int margin: 48
    // The message area packs its lines: a step's lines should fit without scrolling.
    readonly property int lineGap: 12
    readonly property int linePadding: 14
    readonly property int tagHeight: 34
    readonly property int touchHeight: 128
    readonly property int touchWide: 520
}

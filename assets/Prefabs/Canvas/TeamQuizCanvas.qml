import QtQuick

// The team quiz's screen has the quiz screen's layout.
QuizCanvas {
}

import QtQuick

// The group quiz's screen has the quiz screen's layout.
QuizCanvas {
}

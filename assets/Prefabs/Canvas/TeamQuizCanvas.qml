import QtQuick

// The team quiz's screen has the quiz screen's layout.
QuizCanvas {
    title: "チーム対抗　クイズNo.1決定戦！"
}

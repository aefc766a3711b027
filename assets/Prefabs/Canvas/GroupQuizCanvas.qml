import QtQuick

// The group quiz's screen has the quiz screen's layout.
QuizCanvas {
    title: "グループ対抗！クイズ王決定戦"
}

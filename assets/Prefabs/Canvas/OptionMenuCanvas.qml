import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../Style"

// The option menu, laid over a running content: a title over five panels, one shown at a time.
Item {
    readonly property bool canvas: true
    width: 1200
    height: 1920

    // An option of the button menu: a title (what a press selects) over a smaller caption.
    component OptionButton: JButton {
        width: 480
        height: 240
        showLabel: false

        BodyText {
            id: optionTitle
            objectName: "Title"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 44
            width: parent.width - 2 * Theme.gap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.title
            font.bold: true
            lineHeight: 1.0
        }

        BodyText {
            objectName: "Text"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: optionTitle.bottom
            anchors.topMargin: Theme.gap
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.caption - 4
            color: Theme.textMuted
            lineHeight: 1.0
        }
    }

    // A button that can carry the mark of the current choice.
    component SelectableButton: JButton {
        width: 380

        Rectangle {
            objectName: "SelectedLine"
            anchors.fill: parent
            anchors.margins: -10
            radius: Theme.radius + 10
            color: "transparent"
            border.color: Theme.accent
            border.width: 6
            visible: false
        }
    }

    // Nothing below the menu can be pressed while it is open; it is a dialog to assistive
    // technology.
    ModalScrim {
        ModalPanel {
            objectName: "ModalPanel"
            width: 1080
            height: 1600

            TitleText {
                objectName: "OptionTitle"
                anchors.top: parent.top
                anchors.topMargin: Theme.margin
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 2 * Theme.margin
                horizontalAlignment: Text.AlignHCenter
                text: "オプション"
            }

            // ---- ButtonMenu: two rows of option buttons -----------------------------------------
            Item {
                objectName: "ButtonMenu"
                x: Theme.margin
                y: 180
                width: parent.width - 2 * Theme.margin
                height: parent.height - y - Theme.margin

                Column {
                    width: parent.width
                    spacing: 72

                    Column {
                        objectName: "Menu1"
                        width: parent.width
                        spacing: Theme.gap

                        BodyText {
                            objectName: "Explanation"
                            color: Theme.textMuted
                            text: "ランキング"
                        }

                        Row {
                            spacing: Theme.gap

                            OptionButton { objectName: "OptionButton1" }
                            OptionButton { objectName: "OptionButton2" }
                        }
                    }

                    Column {
                        objectName: "Menu2"
                        width: parent.width
                        spacing: Theme.gap

                        BodyText {
                            color: Theme.textMuted
                            text: "問題設定"
                        }

                        Row {
                            spacing: Theme.gap

                            OptionButton { objectName: "OptionButton1" }
                            OptionButton { objectName: "OptionButton2" }
                        }
                    }
                }

                JButton {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 400
                    text: "閉じる"
                    cancels: true
                }
            }

            // ---- Operation: a question with yes and no, or show and hide ------------------------
            Item {
                objectName: "Operation"
                x: Theme.margin
                y: 180
                width: parent.width - 2 * Theme.margin
                height: parent.height - y - Theme.margin
                visible: false

                // Hidden parts take no room: the point stepper sits between heading and question.
                Column {
                    width: parent.width
                    spacing: Theme.gap

                    Item {
                        objectName: "MenuTitle"
                        width: parent.width
                        height: 90

                        BodyText {
                            objectName: "Explanation"
                            anchors.centerIn: parent
                            color: Theme.accent
                            font.pixelSize: Theme.title
                            font.bold: true
                        }
                    }

                    Column {
                        objectName: "Setting"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        visible: false

                        BodyText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            color: Theme.textMuted
                            font.pixelSize: Theme.caption
                            text: "逆転チャンスの得点"
                        }

                        Row {
                            spacing: Theme.margin

                            JButton {
                                objectName: "DownButton"
                                width: 160
                                height: 160
                                text: "down"
                                description: "得点を下げる"
                                showLabel: false
                                glyph: "qrc:/jovanta/Images/Misc/arrow_down.svg"
                            }

                            Rectangle {
                                objectName: "Point"
                                width: 360
                                height: 160
                                radius: Theme.radius
                                color: Theme.background
                                border.color: Theme.accentDeep
                                border.width: 2

                                Text {
                                    objectName: "Num"
                                    anchors.centerIn: parent
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.display
                                    font.bold: true
                                    color: Theme.accent
                                }
                            }

                            JButton {
                                objectName: "UpButton"
                                width: 160
                                height: 160
                                text: "up"
                                description: "得点を上げる"
                                showLabel: false
                                glyph: "qrc:/jovanta/Images/Misc/arrow_up.svg"
                            }
                        }
                    }

                    Rectangle {
                        objectName: "Menu"
                        width: parent.width
                        height: 522
                        radius: Theme.radius
                        color: Theme.surfaceRaised
                        border.color: Theme.outline
                        border.width: 2

                        BodyText {
                            objectName: "Text"
                            anchors.top: parent.top
                            anchors.topMargin: Theme.margin
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - 2 * Theme.margin
                            horizontalAlignment: Text.AlignHCenter
                        }

                        Row {
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: Theme.margin
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Theme.gap

                            JButton {
                                objectName: "YesButton"
                                width: 380
                                text: "はい"
                            }
                            JButton {
                                objectName: "NoButton"
                                cancels: true
                                width: 380
                                text: "いいえ"
                            }
                            SelectableButton {
                                objectName: "ShowButton"
                                text: "表示"
                                visible: false
                            }
                            SelectableButton {
                                objectName: "HideButton"
                                text: "非表示"
                                visible: false
                            }
                        }
                    }

                    Image {
                        objectName: "CountShowImage"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 520
                        height: 260
                        source: "qrc:/jovanta/Images/Misc/count_show_total.svg"
                        sourceSize.width: width
                        sourceSize.height: height
                        opacity: 0

                        // The party's count, beside the picture's guests.
                        Text {
                            objectName: "Number"
                            x: 250
                            y: 40
                            width: 240
                            height: 130
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            minimumPixelSize: Theme.caption
                            font.family: Theme.fontFamily
                            font.pixelSize: 92
                            font.bold: true
                            color: Theme.accent
                        }
                        Text {
                            x: 250
                            y: 170
                            width: 240
                            horizontalAlignment: Text.AlignHCenter
                            font.family: Theme.fontFamily
                            font.pixelSize: 36
                            color: Theme.text
                            text: "参加人数"
                        }
                    }
                }

                JButton {
                    objectName: "CloseButton"
                    cancels: true
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 400
                    text: "閉じる"
                    visible: false
                }
            }

            // ---- Confirmation: a message with OK --------------------------------------------------
            Item {
                objectName: "Confirmation"
                x: Theme.margin
                y: 180
                width: parent.width - 2 * Theme.margin
                height: parent.height - y - Theme.margin
                visible: false

                Rectangle {
                    objectName: "Image"
                    width: parent.width
                    height: 600
                    radius: Theme.radius
                    color: Theme.surfaceRaised
                    border.color: Theme.outline
                    border.width: 2

                    BodyText {
                        objectName: "Exxplanation"
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.margin
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Theme.title
                    }
                }

                BodyText {
                    y: 640
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textMuted
                    text: "注目ゲストを変更しました。"
                }

                JButton {
                    objectName: "OKButton"
                    cancels: true
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 400
                    text: "OK"
                    tint: Theme.accent
                    labelColor: Theme.textOnAccent
                }
            }

            // ---- ButtonList: prize pictures, or a text board ------------------------------------
            Item {
                objectName: "ButtonList"
                x: Theme.margin
                y: 180
                width: parent.width - 2 * Theme.margin
                height: parent.height - y - Theme.margin
                visible: false

                BodyText {
                    objectName: "Text"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "スクリーンで紹介する賞品を選んで、\n【表示】をタッチしてください。"
                }

                Flickable {
                    id: menuScroll
                    objectName: "MenuScroll"
                    y: 150
                    width: parent.width
                    height: parent.height - y - 340
                    clip: true
                    contentWidth: width
                    contentHeight: viewport.childrenRect.height
                    boundsBehavior: Flickable.StopAtBounds
                    Controls.ScrollBar.vertical: scrollBar

                    Item {
                        id: viewport
                        objectName: "Viewport"
                        width: menuScroll.width

                        Flow {
                            objectName: "MenuContent"
                            width: parent.width
                            spacing: Theme.gap
                        }

                        Column {
                            objectName: "BoardContent"
                            width: parent.width
                            visible: false

                            BodyText {
                                objectName: "Title"
                                width: parent.width
                                color: Theme.accent
                            }

                            Row {
                                objectName: "TextContent"
                                spacing: Theme.margin

                                BodyText { objectName: "Text1"; width: 240 }
                                BodyText { objectName: "Text2"; width: 420 }
                                BodyText { objectName: "Text3"; width: 240 }
                            }
                        }
                    }
                }

                Controls.ScrollBar {
                    id: scrollBar
                    objectName: "Scrollbar Vertical"
                    parent: menuScroll
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: 16
                    visible: false
                }

                Item {
                    objectName: "SortPanel"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 170
                    anchors.left: parent.left
                    width: parent.width
                    height: Theme.touchHeight
                    visible: false

                    BodyText {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.textMuted
                        text: "並び順"
                    }

                    JButton {
                        objectName: "OrderButton"
                        anchors.right: parent.right
                        width: 300
                        text: "降順"
                    }
                }

                Row {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gap

                    JButton {
                        width: 400
                        text: "閉じる"
                        cancels: true
                    }
                    JButton {
                        objectName: "EnterButton"
                        width: 400
                        text: "表示"
                    }
                }
            }

            // ---- AdLibMenu: the answer of a question without a fixed one ------------------------
            Item {
                objectName: "AdLibMenu"
                x: Theme.margin
                y: 180
                width: parent.width - 2 * Theme.margin
                height: parent.height - y - Theme.margin
                visible: false

                Column {
                    objectName: "Menu"
                    width: parent.width
                    spacing: Theme.gap
                }

                BodyText {
                    objectName: "Text"
                    anchors.bottom: decide.top
                    anchors.bottomMargin: Theme.margin
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                }

                JButton {
                    id: decide
                    objectName: "DecideButton"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 400
                    text: "決定"
                    tint: Theme.accent
                    labelColor: Theme.textOnAccent
                }
            }
        }
    }
}

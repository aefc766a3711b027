import QtQuick
import QtQuick.Controls.Basic as Controls
import "../../Style"

// The moderator's home screen: video feed, programme and guest list, and the contents to start.
ScreenCanvas {
    Item {
        objectName: "UI"
        anchors.fill: parent

        StatusBar {
            objectName: "StatusBar"
            anchors.left: parent.left
            anchors.right: parent.right
        }

        TitleText {
            id: heading
            x: Theme.margin
            y: 96
            text: "メインメニュー"
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            y: 84
            spacing: Theme.gap

            JButton {
                objectName: "LogoutButton"
                width: 260
                height: 104
                text: "ログアウト"
                font.pixelSize: Theme.caption
            }

            JButton {
                objectName: "QuitButton"
                width: 104
                height: 104
                text: "Quit"
                description: "アプリを終了"
                showLabel: false
                glyph: "qrc:/jovanta/Images/Misc/quit.svg"
            }
        }

        // Which store and party are live, and whether the connection is up.
        Item {
            objectName: "LiveStatus"
            x: Theme.margin
            y: 184
            width: parent.width - 2 * Theme.margin
            height: 44

            BodyText {
                objectName: "PartyText"
                anchors.left: parent.left
                anchors.right: connection.left
                anchors.rightMargin: Theme.gap
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Theme.caption
                color: Theme.textMuted
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }

            Item {
                id: connection
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(connected.implicitWidth, disconnected.implicitWidth)
                height: parent.height

                BodyText {
                    id: connected
                    objectName: "ConnectedText"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: Theme.caption
                    font.bold: true
                    color: Theme.success
                    text: "● 接続中"
                }

                BodyText {
                    id: disconnected
                    objectName: "DisconnectedText"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: Theme.caption
                    font.bold: true
                    color: Theme.danger
                    text: "● 接続が切れています"
                    visible: false
                }
            }
        }

        Rectangle {
            objectName: "VideoScreen"
            x: Theme.margin
            y: 240
            width: parent.width - 2 * Theme.margin
            height: width * 9 / 16
            radius: Theme.radius
            color: "#000000"
            border.color: Theme.outline
            border.width: 2
            clip: true

            Image {
                objectName: "VideoView"
                anchors.fill: parent
                anchors.margins: 2
                fillMode: Image.PreserveAspectFit
                cache: false

                Rectangle {
                    objectName: "ErrorView"
                    anchors.fill: parent
                    color: "#d0000000"
                    visible: false

                    BodyText {
                        anchors.centerIn: parent
                        color: Theme.danger
                        font.pixelSize: Theme.title
                        text: "映像が受信できません"
                    }
                }
            }
        }

        Row {
            x: Theme.margin
            y: 900
            spacing: Theme.gap

            JButton {
                objectName: "ProgramShowButton"
                width: 540
                text: "演目表示"
            }

            JButton {
                objectName: "NameListButton"
                width: 540
                text: "名簿"
            }
        }

        Item {
            objectName: "ContentPanel"
            x: Theme.margin
            y: 1070
            width: parent.width - 2 * Theme.margin
            height: parent.height - y - Theme.margin

            BodyText {
                id: contentsHeading
                text: "コンテンツ"
                color: Theme.textMuted
            }

            Item {
                objectName: "MenuScroll"
                anchors.top: contentsHeading.bottom
                anchors.topMargin: Theme.gap
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                Flickable {
                    objectName: "Viewport"
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: menu.height
                    boundsBehavior: Flickable.StopAtBounds

                    // Shown only when the contents do not all fit, so that a cut-off button is
                    // never without a sign that the list scrolls.
                    Controls.ScrollBar.vertical: Controls.ScrollBar {
                        policy: Controls.ScrollBar.AsNeeded
                        active: true
                        visible: menu.height > parent.height
                    }

                    Grid {
                        id: menu
                        objectName: "MenuContent"
                        columns: 2
                        spacing: Theme.gap

                        ContentButton { text: "コントローラーチェック"; contentsType: 22 }
                        ContentButton { text: "待ち受けパレード"; contentsType: 1 }
                        ContentButton { text: "全員参加クイズ"; contentsType: 9 }
                        ContentButton { text: "チーム対抗クイズ"; contentsType: 11 }
                        ContentButton { text: "グループ対抗クイズ"; contentsType: 10 }
                        ContentButton { text: "何人いるでショー！"; contentsType: 12 }
                        ContentButton { text: "ビンゴ"; contentsType: 14 }
                    }
                }
            }
        }
    }

    ModalScrim {
        objectName: "ConfirmationModal"
        visible: false

        Item {
            objectName: "UI"
            anchors.fill: parent

            // The launch dialog: one flowing column, so that a title or an explanation that
            // wraps pushes what follows down instead of running over it.
            ModalPanel {
                objectName: "ModalPanel"
                height: Math.min(column.implicitHeight + 2 * Theme.margin, 1920 - 2 * Theme.margin)

                Column {
                    id: column
                    x: Theme.margin
                    y: Theme.margin
                    width: parent.width - 2 * Theme.margin
                    spacing: Theme.gap

                    Column {
                        objectName: "TitlePanel"
                        width: parent.width
                        spacing: Theme.gap

                        // One line: a title broken before its last word reads badly.
                        TitleText {
                            objectName: "Title"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.NoWrap
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.title
                            elide: Text.ElideRight
                        }

                        BodyText {
                            objectName: "Explanation"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }

                    Image {
                        objectName: "Image"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 720
                        height: width * 9 / 16
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: width
                    }

                    BodyText {
                        objectName: "Supplement"
                        width: parent.width
                        color: Theme.textMuted
                        font.pixelSize: Theme.caption
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Column {
                        objectName: "Limitation"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8

                        BodyText {
                            objectName: "LimitationText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            color: Theme.accent
                        }

                        BodyText {
                            objectName: "ControllerText"
                            anchors.horizontalCenter: parent.horizontalCenter
                        }
                    }

                    Item { width: 1; height: Theme.gap }

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.gap

                        JButton {
                            objectName: "CloseButton"
                            cancels: true
                            width: 400
                            text: "閉じる"
                        }

                        JButton {
                            objectName: "StartButton"
                            width: 400
                            text: "スタート"
                            tint: Theme.accent
                            labelColor: Theme.textOnAccent
                            font.pixelSize: Theme.title
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import "../../Style"
import "../UI/Table/Record"

// Leader setting, laid over the main menu: the leader panel and the change panel, one at a time.
ScreenCanvas {
    // It covers the main menu whole: nothing below can be pressed, and it is a dialog to
    // assistive technology.
    ModalScrim {
        color: "transparent"

        Item {
            objectName: "ModalPanel"
            anchors.fill: parent

            Item {
                objectName: "LeaderSetting"
                anchors.fill: parent

                TitleText {
                    x: Theme.margin
                    y: 96
                    text: "リーダー設定"
                }

                BodyText {
                    x: Theme.margin
                    y: 200
                    width: parent.width - 2 * Theme.margin
                    color: Theme.textMuted
                    text: "各チームのリーダーを確認してください。\n変更するときは「変更」をタッチしてください。"
                }

                Rectangle {
                    objectName: "LeaderPanel"
                    x: Theme.margin
                    y: 360
                    width: parent.width - 2 * Theme.margin
                    height: 1100
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: Theme.outline
                    border.width: 2

                    Item {
                        objectName: "LeaderTable"
                        anchors.fill: parent
                        anchors.margins: Theme.gap

                        Column {
                            objectName: "Content"
                            width: parent.width
                            spacing: Theme.gap
                        }
                    }
                }

                Item {
                    objectName: "Operation"
                    x: Theme.margin
                    y: 1560
                    width: parent.width - 2 * Theme.margin
                    height: 260

                    JButton {
                        objectName: "OKButton"
                        anchors.centerIn: parent
                        width: 600
                        height: 160
                        tint: Theme.accentDeep
                        labelColor: Theme.textOnAccent
                        font.pixelSize: Theme.title
                        text: "OK"
                    }
                }

                Rectangle {
                    objectName: "OperationStop"
                    x: Theme.margin
                    y: 1560
                    width: parent.width - 2 * Theme.margin
                    height: 260
                    radius: Theme.radius
                    color: Theme.surfaceRaised
                    border.color: Theme.danger
                    border.width: 3
                    visible: false

                    BodyText {
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.margin
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.danger
                        text: "欠席のリーダーがいます。\nリーダーを変更するとクイズを開始できます。"
                    }
                }
            }

            Item {
                objectName: "LeaderChange"
                anchors.fill: parent
                visible: false

                TitleText {
                    x: Theme.margin
                    y: 96
                    text: "リーダー変更"
                }

                Row {
                    objectName: "ExplanationArea"
                    x: Theme.margin
                    y: 210
                    spacing: Theme.gap

                    BodyText {
                        color: Theme.textMuted
                        text: "現在のリーダー："
                    }

                    BodyText {
                        objectName: "CurrentLeaderName"
                        width: 560
                        elide: Text.ElideRight
                        wrapMode: Text.NoWrap
                        font.bold: true
                        text: ""
                    }
                }

                BodyText {
                    x: Theme.margin
                    y: 290
                    width: parent.width - 2 * Theme.margin
                    color: Theme.textMuted
                    font.pixelSize: Theme.caption
                    text: "新しいリーダーを選んで「決定」をタッチしてください。"
                }

                Item {
                    objectName: "Panel"
                    x: parent.width - Theme.margin - width
                    y: 84
                    width: 300
                    height: 104

                    JButton {
                        objectName: "OrderButton"
                        anchors.fill: parent
                        font.pixelSize: 17
                        text: "コントローラー順"
                    }
                }

                Rectangle {
                    objectName: "LeaderChangeListTable"
                    x: Theme.margin
                    y: 380
                    width: parent.width - 2 * Theme.margin
                    height: 1180
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: Theme.outline
                    border.width: 2
                    clip: true

                    Row {
                        id: header
                        x: Theme.gap
                        y: Theme.gap
                        height: 64
                        spacing: Theme.gap

                        BodyText { width: 140; color: Theme.textMuted; font.pixelSize: Theme.caption; text: "No." }
                        BodyText { width: 280; color: Theme.textMuted; font.pixelSize: Theme.caption; text: "区分" }
                        BodyText { width: 600; color: Theme.textMuted; font.pixelSize: Theme.caption; text: "氏名" }
                    }

                    Item {
                        objectName: "Scroll View"
                        anchors.top: header.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: Theme.gap

                        // The presenter's members; a delegate is made as its row scrolls in.
                        ListView {
                            objectName: "Rows"
                            anchors.fill: parent
                            clip: true
                            spacing: 8
                            boundsBehavior: Flickable.StopAtBounds
                            cacheBuffer: 400
                            // Rows that scroll out are kept for the rows scrolling in.
                            reuseItems: true

                            delegate: LeaderChangeRecord {
                                width: ListView.view.width
                                color: model.color
                                controller: model.controller
                                controllerColor: model.controllerColor
                                category: model.category
                                categoryColor: model.categoryColor
                                name: model.name
                                nameColor: model.nameColor
                                guestId: model.guestId
                                onClicked: ListView.view.model.press(index)
                            }
                        }
                    }
                }

                Row {
                    x: Theme.margin
                    y: 1640
                    spacing: Theme.gap

                    JButton {
                        objectName: "BackButton"
                        cancels: true
                        width: (1200 - 2 * Theme.margin - Theme.gap) / 2
                        height: 160
                        text: "戻る"
                    }

                    JButton {
                        objectName: "EnterButton"
                        width: (1200 - 2 * Theme.margin - Theme.gap) / 2
                        height: 160
                        tint: Theme.accentDeep
                        labelColor: Theme.textOnAccent
                        text: "決定"
                    }
                }
            }
        }
    }
}

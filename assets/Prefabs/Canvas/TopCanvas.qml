import QtQuick
import "../../Style"

// The login screen.
ScreenCanvas {
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 360
        width: 880
        spacing: Theme.gap

        TitleText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.display
            text: "Jovanta"
        }

        BodyText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textMuted
            text: "司会者ログイン"
        }

        Item { width: 1; height: 80 }

        BodyText { text: "店舗コード"; color: Theme.textMuted; font.pixelSize: Theme.caption }

        JTextField {
            objectName: "StoreCode"
            width: parent.width
            placeholderText: "店舗コード"
        }

        Item { width: 1; height: 16 }

        BodyText { text: "パスワード"; color: Theme.textMuted; font.pixelSize: Theme.caption }

        Item {
            width: parent.width
            height: Theme.touchHeight

            JTextField {
                objectName: "Password"
                anchors.left: parent.left
                anchors.right: eye.left
                anchors.rightMargin: Theme.gap
                height: parent.height
                placeholderText: "パスワード"
                echoMode: TextInput.Password
            }

            JButton {
                id: eye
                objectName: "PasswordImage"
                anchors.right: parent.right
                width: Theme.touchHeight
                height: Theme.touchHeight
                text: "PasswordEye"
                description: "パスワードを表示"
                showLabel: false
                source: "qrc:/jovanta/Images/Misc/eye_off.svg"
            }
        }

        // The error line keeps its place while hidden, so the login button never moves.
        Item {
            width: parent.width
            height: Math.ceil(Theme.body * 1.3) * 2

            BodyText {
                objectName: "PasswordErrorText"
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                color: Theme.danger
            }
        }

        JButton {
            objectName: "LoginButton"
            width: parent.width
            height: 150
            text: "ログイン"
            labelColor: Theme.textOnAccent
            font.pixelSize: Theme.title
            source: "qrc:/jovanta/Images/Button/texture_button_important_disabled.svg"
        }
    }

    JButton {
        objectName: "QuitButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.margin
        width: Theme.touchHeight
        height: Theme.touchHeight
        text: "Quit"
        description: "アプリを終了"
        showLabel: false
        glyph: "qrc:/jovanta/Images/Misc/quit.svg"
    }
}

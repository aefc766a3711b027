#!/usr/bin/python3
"""Drives jovanta-moderator through the accessibility bus only, from the login screen through a
content to the logout.

Usage: drive_moderator.py FIXTURE.json
The application must already run against the fixture's stand-in server, on the session bus this
process sees.
"""

import json
import sys

import pyatspi

from atspi_moderator import Failure, check, control, dialog, fill, press, wait_for, application

# The login button's width on the 1200-pixel-wide canvas.
LOGIN_BUTTON_CANVAS_WIDTH = 880


def width(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width


def main():
    with open(sys.argv[1], encoding="utf-8") as fixture:
        store = json.load(fixture)["store"]
    app = wait_for("the application on the accessibility bus", application)

    # Login screen: the login button acts only once both fields hold text.
    wait_for("the login screen", lambda: control(app, "push button", "ログイン", usable=False))
    check(control(app, "push button", "アプリを終了") is not None, "the quit icon has no name")
    check(control(app, "push button", "パスワードを表示") is not None,
          "the password eye has no name")
    check(control(app, "push button", "ログイン") is None,
          "the login button is usable with empty fields")
    # Sizes are the ones on the screen, after the canvas is scaled to the window.
    frame = next(app.getChildAtIndex(i) for i in range(app.childCount)
                 if app.getChildAtIndex(i).getRoleName() == "frame")
    expected = LOGIN_BUTTON_CANVAS_WIDTH * width(frame) / 1200
    login_width = width(control(app, "push button", "ログイン", usable=False))
    check(abs(login_width - expected) <= 2,
          f"the login button reports {login_width} px wide, on the screen it is {expected:.0f}")
    fill(app, "text", "店舗コード", store["storeCode"])
    fill(app, "password text", "パスワード", store["password"])
    press(app, "ログイン")

    # Main menu, once its data arrived: start the all-guest quiz from its launch dialog.
    press(app, "全員参加クイズ")
    launch = wait_for("the quiz's launch dialog", lambda: dialog(app, "クイズ"))
    check(control(app, "push button", "ログアウト") is None,
          "the main menu stays usable under the launch dialog")
    press(app, "スタート", within=launch)

    # The quiz screen: "次へ" lights once the big screen waits for the moderator; a press moves
    # the content on, and the button waits again.
    press(app, "次へ")
    wait_for('"次へ" waiting for the next step',
             lambda: control(app, "push button", "次へ") is None
             and control(app, "push button", "次へ", usable=False))

    # End the content, back on the main menu, and log out through its confirmation.
    press(app, "終了")
    quit_dialog = wait_for("the content's quit confirmation", lambda: dialog(app, "終了"))
    press(app, "はい", within=quit_dialog)
    wait_for("the main menu again", lambda: control(app, "push button", "演目表示"))
    press(app, "ログアウト")
    confirm = wait_for("the logout confirmation", lambda: dialog(app, "ログアウト"))
    press(app, "はい", within=confirm)
    wait_for("the login screen again",
             lambda: control(app, "text", "店舗コード", usable=False))
    print("atspi: login, launch dialog, quiz start, next, end and logout driven through the "
          "accessibility bus")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"atspi: FAILED: {failure}", file=sys.stderr)
        sys.exit(1)

#!/usr/bin/python3
"""Pictures of the running jovanta-moderator for the README: the login screen, the main menu and
the team quiz's launch dialog, reached through the accessibility bus and cut from the X screen.

Usage: capture_screens.py FIXTURE.json OUTPUT_DIR
"""

import json
import os
import subprocess
import sys
import time

import pyatspi

from atspi_moderator import Failure, application, control, dialog, fill, press, wait_for

# Long enough for the frame that follows a change to be drawn.
SETTLE = 0.8


def capture(app, path):
    time.sleep(SETTLE)
    frame = next(app.getChildAtIndex(i) for i in range(app.childCount)
                 if app.getChildAtIndex(i).getRoleName() == "frame")
    box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["import", "-window", "root", "-crop",
                    f"{box.width}x{box.height}+{box.x}+{box.y}", "+repage", path], check=True)
    print(f"screenshots: {path}")


def main():
    with open(sys.argv[1], encoding="utf-8") as fixture:
        store = json.load(fixture)["store"]
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    app = wait_for("the application on the accessibility bus", application)

    wait_for("the login screen", lambda: control(app, "push button", "アプリを終了"))
    fill(app, "text", "店舗コード", store["storeCode"])
    fill(app, "password text", "パスワード", store["password"])
    wait_for("the login button", lambda: control(app, "push button", "ログイン"))
    capture(app, os.path.join(out, "login_screen.png"))
    press(app, "ログイン")

    wait_for("the main menu with its data", lambda: control(app, "push button", "ビンゴ"))
    capture(app, os.path.join(out, "main_menu.png"))
    press(app, "チーム対抗クイズ")
    wait_for("the team quiz's launch dialog", lambda: dialog(app, "チーム"))
    capture(app, os.path.join(out, "launch_dialog.png"))


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"screenshots: FAILED: {failure}", file=sys.stderr)
        sys.exit(1)

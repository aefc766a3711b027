#!/usr/bin/python3
"""Drives jovanta-moderator through the accessibility bus only, as a screen reader or switch
access would: it finds controls by their accessible names and roles, fills the login form through
the editable-text interface and presses buttons through their press action.

Usage: drive_moderator.py FIXTURE.json
The application must already run against the fixture's stand-in server, on the session bus this
process sees.
"""

import json
import sys
import time

import pyatspi

STEP_TIMEOUT = 30.0
POLL = 0.1


class Failure(Exception):
    pass


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def sensitive(node):
    return states(node).contains(pyatspi.STATE_SENSITIVE)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "jovanta-moderator":
            return app
    return None


def wait_for(what, find):
    """Polls `find` until it returns something; the application works in real time."""
    deadline = time.monotonic() + STEP_TIMEOUT
    last_error = None
    while time.monotonic() < deadline:
        try:
            found = find()
            if found:
                return found
        except Exception as error:  # the tree changes while it is read
            last_error = error
        time.sleep(POLL)
    raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))


def control(app, role, name, usable=True, within=None):
    """The shown control of `role` named `name` (usable: sensitive too)."""
    for node in walk(within or app):
        if node.getRoleName() == role and node.name == name and showing(node):
            if not usable or sensitive(node):
                return node
    return None


def press(app, name, within=None):
    button = wait_for(f'a usable button "{name}"',
                      lambda: control(app, "push button", name, within=within))
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f'button "{name}" offers no press action: {names}')
    action.doAction(names.index("Press"))


def dialog(app, name_part):
    for node in walk(app):
        if node.getRoleName() == "dialog" and showing(node) and name_part in node.name:
            return node
    return None


def fill(app, role, name, text):
    field = wait_for(f'the field "{name}"', lambda: control(app, role, name))
    field.queryEditableText().setTextContents(text)


def check(condition, message):
    if not condition:
        raise Failure(message)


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
    fill(app, "text", "店舗コード", store["storeCode"])
    fill(app, "password text", "パスワード", store["password"])
    press(app, "ログイン")

    # Main menu, once its data arrived: start the all-guest quiz from its launch dialog.
    press(app, "全員参加クイズ")
    launch = wait_for("the quiz's launch dialog", lambda: dialog(app, "クイズ"))
    check(control(app, "push button", "ログアウト") is None,
          "the main menu stays usable under the launch dialog")
    press(app, "スタート", within=launch)

    # The quiz's screen: end the quiz through its quit confirmation.
    press(app, "終了")
    quit_dialog = wait_for("the quit confirmation", lambda: dialog(app, "終了"))
    press(app, "はい", within=quit_dialog)
    wait_for("the main menu again", lambda: control(app, "push button", "演目表示"))
    # A screen takes presses from its first frame on; a press before it would be lost.
    time.sleep(1.0)

    # Back on the main menu: log out through its confirmation dialog.
    press(app, "ログアウト")
    confirm = wait_for("the logout confirmation", lambda: dialog(app, "ログアウト"))
    press(app, "はい", within=confirm)
    wait_for("the login screen again",
             lambda: control(app, "text", "店舗コード", usable=False))
    print("atspi: login, launch dialog, start, quit and logout driven through the accessibility bus")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"atspi: FAILED: {failure}", file=sys.stderr)
        sys.exit(1)

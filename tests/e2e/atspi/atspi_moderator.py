"""Finding and working jovanta-moderator's controls through the accessibility bus, as a screen
reader or switch access would: by their accessible roles and names, with the press action and
the editable-text interface only."""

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


def described(node):
    try:
        return node.description or ""
    except Exception:  # gone while it is read
        return ""


#!/usr/bin/python3
"""Runs a whole all-guest quiz through the accessibility bus only, as a screen-reader user would:
the login, START in the launch dialog, 次へ at every step, one option (the ranking list), the
ad-lib answer and the quit confirmation. At every step the moderator has to act on, the lines the
bus reports are checked against the party's script as `jovanta-cli script` writes it: their
words without markup, their kind, lit or dimmed, and 次へ described by the step it leads to.

Usage: drive_quiz.py FIXTURE.json JOVANTA_CLI
The application must already run against the fixture's stand-in server, on the session bus this
process sees.
"""

import json
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_moderator import (Failure, application, check, control, described, dialog, fill,
                             press, sensitive, showing, wait_for, walk)

KINDS = {"AUTO_READING": "自動音声", "MODERATOR_READING": "司会者", "INSTRUCTION": "操作"}
# The second stage (the big screen has played the step): lines lit by their timing.
LIT_WHEN_WAITING = {"ENABLE", "SECOND", "CUSTOM"}
# Placeholders the script preview keeps for what the evening decides (guest names, ranks).
PLACEHOLDER = re.compile(r"●●●|▲▲")
TAG = re.compile(r"</?color[^>]*>")
# An ad-lib answer button: its letter (the screen writes it full width), a space, the answer.
ANSWER = re.compile(r"^[A-DＡ-Ｄ] ")
# The line that names the answer the moderator chose for an ad-lib question.
CHOSEN_ANSWER = re.compile(r"^正解は ([A-DＡ-Ｄ]) の「.+」でした")
STEP_TIMEOUT = 30.0


class Checks:
    def __init__(self):
        self.passed = 0

    def __call__(self, condition, message):
        check(condition, message)
        self.passed += 1


checks = Checks()


def script_steps(cli, fixture):
    out = subprocess.run([cli, "script", "--fixture", fixture, "--format", "json"], check=True,
                         capture_output=True, text=True).stdout
    quiz = next(c for c in json.loads(out)["contents"] if c["typeName"] == "QUIZ")
    return [s for s in quiz["steps"] if s["lines"]]


def expected_text(line):
    return TAG.sub("", line["text"])


def matches(pattern_text, shown):
    parts = [re.escape(p) for p in PLACEHOLDER.split(pattern_text)]
    return re.fullmatch(".+?".join(parts), shown, re.S) is not None


def shown_lines(app):
    """(text, kind, lit) of every line of the message area, in order."""
    lines = []
    for node in walk(app):
        if node.getRoleName() == "label" and described(node) in KINDS.values():
            # Asked afresh: a cached name or state can lag behind the screen.
            node.clear_cache()
            lines.append((node.name, described(node), sensitive(node)))
    return lines


def without_chosen_answer(lines):
    """The lines without the ad-lib question's answer, which the evening chooses: the script
    preview cannot write it."""
    return [l for l in lines if not CHOSEN_ANSWER.match(l[0])]


def step_of(steps, start, lines):
    """The first step from `start` on whose script lines are the shown ones."""
    texts = [t for t, _, _ in lines]
    for index in range(start, len(steps)):
        wanted = [l for l in steps[index]["lines"] if l["kind"] in KINDS]
        if len(wanted) == len(texts) and all(
                matches(expected_text(w), t) for w, t in zip(wanted, texts)):
            return index
    return None


def usable_next(app):
    return control(app, "push button", "次へ")


def step_problems(step, lines, next_button):
    """What the shown lines and 次へ get wrong against the script's step (checks counted)."""
    problems = []
    count = 0
    wanted = [l for l in step["lines"] if l["kind"] in KINDS]
    for line, (text, kind, lit) in zip(wanted, lines):
        where = f'step {step["code"]}, line "{text[:20]}"'
        count += 3
        if "<" in text and "<" not in expected_text(line):
            problems.append(f"{where}: markup in the words")
        if kind != KINDS[line["kind"]]:
            problems.append(f"{where}: kind {kind}, script says {line['kind']}")
        if lit != (line["timing"] in LIT_WHEN_WAITING):
            problems.append(f"{where}: {'lit' if lit else 'dimmed'} at timing {line['timing']}")
    caption = step["next"][0]["text1"] if step["next"] else ""
    if caption:
        count += 1
        if described(next_button) != caption:
            problems.append(f'step {step["code"]}: 次へ described "{described(next_button)}", '
                            f'script says "{caption}"')
    return problems, count


def check_step(app, step):
    """The step's lines and 次へ as the script says; the bus may report a change a moment late."""
    deadline = time.monotonic() + 3.0
    while True:
        try:
            lines = shown_lines(app)
            if len(lines) != len([l for l in step["lines"] if l["kind"] in KINDS]):
                lines = without_chosen_answer(lines)
            problems, count = step_problems(step, lines, usable_next(app))
        except GLib.GError:
            problems, count = ["the tree changed while it was read"], 0
        if not problems or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    checks(not problems, "; ".join(problems))
    checks.passed += max(0, count - 1)


def answer_ad_lib(app, menu):
    answers = [n for n in walk(menu) if n.getRoleName() in ("push button", "toggle button",
                                                            "radio button")
               and re.match(ANSWER.pattern + ".+", n.name or "")]
    checks(len(answers) >= 2, f"the ad-lib answers are named by letter and text: "
           f"{[n.name for n in walk(menu) if n.getRoleName().endswith('button')]}")
    checked = [n for n in answers if n.getState().contains(pyatspi.STATE_CHECKED)]
    checks(len(checked) == 1 and checked[0].name[0] in "AＡ",
           f"answer A is chosen at first: {[n.name for n in checked]}")
    second = answers[1]
    action = second.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
    wait_for(f'"{second.name}" checked',
             lambda: second.getState().contains(pyatspi.STATE_CHECKED))
    checks(not answers[0].getState().contains(pyatspi.STATE_CHECKED), "the mark moved from A")
    checks(usable_next(app) is None, "次へ is not usable behind the ad-lib prompt")
    letter = second.name[0]
    press(app, "決定", within=menu)
    wait_for("the ad-lib prompt closed", lambda: ad_lib_prompt(app) is None)
    return "BＢ" if letter in "BＢ" else letter


def ad_lib_prompt(app):
    """The open dialog that offers the ad-lib answers."""
    for node in walk(app):
        if node.getRoleName() == "dialog" and showing(node) and any(
                ANSWER.match(n.name or "") and showing(n) for n in walk(node)):
            return node
    return None


def open_ranking(app):
    press(app, "オプション")
    menu = wait_for("the option menu", lambda: dialog(app, "オプション"))
    checks(usable_next(app) is None, "次へ is not usable behind the option menu")
    ranking = wait_for("the ranking option", lambda: next(
        (n for n in walk(menu) if n.getRoleName() == "push button" and showing(n)
         and sensitive(n) and (n.name or "").startswith("順位確認")), None))
    action = ranking.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
    ranking_list = wait_for("the ranking list", lambda: dialog(app, "順位"))
    rows = wait_for("ranking rows", lambda: [
        n for n in walk(ranking_list) if n.getRoleName() == "list item" and showing(n)])
    checks(all(n.name for n in rows), f"every ranking row has a name: {[n.name for n in rows]}")
    headers = [n.name for n in walk(ranking_list) if n.getRoleName() == "table column header"]
    checks("順位" in headers and "氏名" in headers, f"the column headers: {headers}")
    checks(usable_next(app) is None, "次へ is not usable behind the ranking list")
    press(app, "閉じる", within=ranking_list)
    wait_for("the quiz screen again", lambda: dialog(app, "順位") is None)


# When 次へ was last pressed: the screen ignores a press within 0.5 s of the one before.
last_press = [0.0]
GUARD_SECONDS = 0.6


def press_next(app):
    time.sleep(max(0.0, last_press[0] + GUARD_SECONDS - time.monotonic()))
    press(app, "次へ")
    last_press[0] = time.monotonic()


def read_screen(app, ad_lib_done):
    """The open ad-lib prompt, the usable 次へ and the lines, read in one go."""
    menu = None if ad_lib_done else ad_lib_prompt(app)
    next_button = None if menu is not None else usable_next(app)
    lines = shown_lines(app) if next_button is not None else []
    return menu, next_button, lines


def main():
    fixture, cli = sys.argv[1], sys.argv[2]
    with open(fixture, encoding="utf-8") as f:
        store = json.load(f)["store"]
    steps = script_steps(cli, fixture)
    app = wait_for("the application on the accessibility bus", application)

    wait_for("the login screen", lambda: control(app, "push button", "ログイン", usable=False))
    fill(app, "text", "店舗コード", store["storeCode"])
    fill(app, "password text", "パスワード", store["password"])
    press(app, "ログイン")
    press(app, "全員参加クイズ")
    launch = wait_for("the quiz's launch dialog", lambda: dialog(app, "クイズ"))
    press(app, "スタート", within=launch)

    position = 0
    seen = []
    # The letter chosen for the ad-lib question, in its half- and full-width forms.
    ad_lib_done = ""
    option_done = False
    last_texts = None
    missed = None
    deadline = time.monotonic() + 600
    while time.monotonic() < deadline:
        try:
            state = read_screen(app, ad_lib_done)
        except GLib.GError:  # the tree changed while it was read
            time.sleep(0.1)
            continue
        menu, next_button, lines = state
        if menu is not None:
            ad_lib_done = answer_ad_lib(app, menu)
            continue
        if next_button is None:
            time.sleep(0.1)
            continue
        texts = [t for t, _, _ in lines]
        if texts == last_texts:
            if time.monotonic() - last_press[0] > 3.0:
                # A step whose lines repeat the last ones' (or a press the guard took).
                press_next(app)
            time.sleep(0.1)
            continue
        index = step_of(steps, position, lines)
        chosen = [CHOSEN_ANSWER.match(t).group(1) for t, _, _ in lines if CHOSEN_ANSWER.match(t)]
        if index is None and ad_lib_done and chosen:
            index = step_of(steps, position, without_chosen_answer(lines))
            if index is not None:
                checks(chosen[0] in ad_lib_done, f"the answer line names {chosen[0]}, the "
                       f"moderator chose {ad_lib_done}")
        if index is None:
            # The bus announces a new row before its text: read again for a moment.
            missed = missed or time.monotonic()
            checks(time.monotonic() - missed < 3.0,
                   f"the lines after step {seen[-1] if seen else 'start'} are no step of the "
                   f"script: {texts}")
            time.sleep(0.1)
            continue
        missed = None
        step = steps[index]
        if step["goesOnByItself"]:
            # The screen moves on by itself; 次へ may light for a moment first.
            position = index + 1
            last_texts = texts
            continue
        check_step(app, step)
        seen.append(step["code"])
        position = index + 1
        last_texts = texts
        option = control(app, "push button", "オプション")
        if not option_done and option is not None and any(
                o["menu"] == "BUTTON" for o in step["option"]):
            open_ranking(app)
            option_done = True
        press_next(app)
        if step["code"] == steps[-1]["code"]:
            break
    checks(seen and seen[-1] == steps[-1]["code"], f"the quiz ran to its last step: {seen}")

    # The last step played (DONE): 次へ asks whether to end; No keeps the content, Yes ends it.
    def ending_asked():
        if dialog(app, "コンテンツを終了") is None and usable_next(app) is not None:
            press_next(app)
        return dialog(app, "コンテンツを終了")

    quit_dialog = wait_for("the quit confirmation", ending_asked)
    press(app, "いいえ", within=quit_dialog)
    wait_for("the quit confirmation closed", lambda: dialog(app, "コンテンツを終了") is None)
    press_next(app)
    quit_dialog = wait_for("the quit confirmation", lambda: dialog(app, "コンテンツを終了"))
    checks(control(app, "push button", "終了") is None, "the screen behind the dialog is unusable")
    press(app, "はい", within=quit_dialog)
    wait_for("the main menu again", lambda: control(app, "push button", "演目表示"))
    checks(ad_lib_done, "the ad-lib prompt came")
    checks(option_done, "an option was opened")
    print(f"atspi: the whole quiz through the accessibility bus: {len(seen)} steps, "
          f"{checks.passed} checks passed")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"atspi: FAILED: {failure} ({checks.passed} checks passed before)", file=sys.stderr)
        sys.exit(1)

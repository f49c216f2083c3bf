"""The wizard as a screen reader user meets it, read over AT-SPI.

Started by atspi_test.sh inside a D-Bus session with the accessibility bus.
Harimo is driven by key presses alone (XTEST, through xdotool); each step
is judged from the accessible tree and the events a screen reader gets:
focus changes, names, roles, descriptions, relations and values.
    atspi_test.py HARIMO MAKE_DEMO_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

HARIMO, MAKE_DEMO = sys.argv[1:3]
ENV_HEADING = "Mivo動作環境設定"
# Each page: its heading and a text of its explanation that must be read
# with it.
PAGES = {
    "TabSheet1": ("Harimo（Mivo設定Wizard）", "標準で用意されているキーボードの種類を選択します。"),
    "TabSheet2": ("キーボード選択", "ひらがなキーボードのタイプを選択してください"),
    "TabSheet3": ("キーボード選択", "英文字キーボードタイプの選択"),
    "TabSheet4": ("キーボード選択", "以上の設定でよろしいですか？"),
    "TabSheet5": (ENV_HEADING, "Mivoの設定ファイルを編集します。"),
    "TabSheet6": (ENV_HEADING, "（０．１秒単位で指定できます）"),
    "TabSheet7": (ENV_HEADING, "動作するかどうかを指定します。"),
    "TabSheet8": (ENV_HEADING, "０を指定すると自動的に画面サイズの1/3に調整します。"),
    "TabSheet9": (ENV_HEADING, "その代用キーの割り当てを指定します。"),
    "TabSheet11": (ENV_HEADING, "フォントサイズで指定します。"),
    "TabSheet10": (ENV_HEADING, "文字を太く表示する"),
    "TabSheet12": (ENV_HEADING, "キーボードの座標指定"),
    "TabSheet13": (ENV_HEADING, "「決定」を押す前に\"settings.txt\"のコピーを作成してください。"),
}

sections = []
failed_sections = set()


def fail(what):
    failed_sections.add(sections[-1])
    print(f"FAIL ({sections[-1]}): {what}", flush=True)


def check(condition, what):
    if not condition:
        fail(what)
    return condition


# --- events -------------------------------------------------------------

events = []


def on_event(event):
    try:
        role, name = event.source.getRoleName(), event.source.name
    except Exception:  # an object already gone
        role, name = "?", "?"
    events.append((event.type, role, name, event.detail1, event.any_data, event.source))


pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:focused", "object:state-changed:checked", "object:state-changed:showing",
    "object:property-change:accessible-description", "object:property-change:accessible-name",
    "object:property-change:accessible-value", "object:value-changed")


def pump(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def settle():
    """Until the window has been quiet for half a second (at most 5 s)."""
    end = time.time() + 5
    seen = -1
    while time.time() < end and seen != len(events):
        seen = len(events)
        pump(0.5)


# Keys that may bring up a page or a box are followed by a pause longer than
# the time in which Harimo takes another press for a bounce of the first.
ACTING = ("Return", "space")


def keys(*names):
    events.clear()
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.6 if name in ACTING else 0.12)
    settle()
    if os.environ.get("HARIMO_ATSPI_TRACE"):
        print("keys", *names, "->", [(e[0].split(":")[-1], e[1], e[2], e[3], e[4] if isinstance(e[4], (str, int, float)) else type(e[4]).__name__) for e in events], flush=True)


def focus_gained():
    return [e for e in events if e[0] == "object:state-changed:focused" and e[3] == 1]


def focused():
    gained = focus_gained()
    return gained[-1][5] if gained else None


# --- the tree -----------------------------------------------------------

def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "harimo":
            return app
    return None


def states(acc):
    return acc.getState()


def showing(acc):
    return states(acc).contains(pyatspi.STATE_SHOWING)


def descendants(acc):
    for child in acc:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def page_panel(acc):
    while acc is not None:
        if acc.getRole() == pyatspi.ROLE_PANEL and acc.name:
            return acc
        acc = acc.parent
    return None


def relation_targets(acc, relation):
    for rel in acc.getRelationSet():
        if rel.getRelationType() == relation:
            return [rel.getTarget(i) for i in range(rel.getNTargets())]
    return []


def value_of(acc):
    return acc.queryValue().currentValue


class Harimo:
    def __init__(self, folder):
        self.process = subprocess.Popen([HARIMO, folder], cwd=folder)
        self.dialog = None
        for _ in range(100):
            pump(0.1)
            app = find_app()
            if app is not None and app.childCount > 0:
                self.dialog = app[0]
                break
        if self.dialog is None:
            raise SystemExit("FAIL: Harimo did not appear on the AT-SPI desktop")
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid),
                                 "--name", "^Harimo Ver 0.2$"], capture_output=True, text=True, timeout=20).stdout.split()
        self.window = window[0]
        self.activate()

    def activate(self):
        """Gives the window the keyboard, as a window manager would."""
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=False)
        settle()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def expect_page(page, acc, how):
    """`acc`, just focused, lies on `page`, which is read with it."""
    heading, phrase = PAGES[page]
    if not check(acc is not None, f"{page} ({how}): no control took the focus"):
        return
    panel = page_panel(acc)
    if not check(panel is not None, f"{page} ({how}): {acc.name} lies in no page panel"):
        return
    # Read on entering it: its name, the heading and then the page's texts.
    check(panel.name.startswith(heading + " ") and phrase in panel.name,
          f"{page} ({how}): the page is named {panel.name!r}, not {heading!r} with {phrase!r}")
    check(phrase in panel.description, f"{page} ({how}): its description lacks {phrase!r}: {panel.description!r}")


def forward(page, *names):
    """Keys that move forward to `page`: the focus goes there directly."""
    keys(*names)
    stray = [e for e in focus_gained() if e[2] == "戻る"]
    check(not stray, f"{page}: the focus stopped on 戻る on the way")
    expect_page(page, focused(), "forward")
    return focused()


def back_to(page):
    """Return on 戻る: the focus stays, and the page shown is read out."""
    keys("Return")
    others = [e for e in focus_gained() if e[2] != "戻る"]
    heading, phrase = PAGES[page]
    if page == "TabSheet1":  # 戻る is disabled there, and the focus goes to the page
        expect_page(page, focused(), "back")
        return
    check(not others, f"{page} (back): the focus left 戻る for {[e[2] for e in others]}")
    # The page shown is announced: a notification that shows, named by the
    # page's texts; and 戻る describes it from now on.
    shown = [e[5] for e in events if e[0] == "object:state-changed:showing" and e[1] == "notification" and e[3] == 1]
    told = shown[-1].name if shown else ""
    check(told.startswith(heading + " ") and phrase in told, f"{page} (back): announced {told!r}")
    back = [e[5] for e in events if e[2] == "戻る"]
    check(back and phrase in back[-1].description, f"{page} (back): 戻る does not describe the page")


def focused_in(acc):
    """The object that holds the focus now, found in the tree."""
    for d in descendants(acc):
        if states(d).contains(pyatspi.STATE_FOCUSED):
            return d
    return None


# --- the two paths ------------------------------------------------------

def keyboard_path(folder):
    sections.append("keyboard path")
    os.remove(os.path.join(folder, "keys", "ひらがな２.cfg"))  # chosen below: the error box at the end
    harimo = Harimo(folder)
    dialog = harimo.dialog
    check(dialog.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME), f"the window is a {dialog.getRoleName()}")
    check(dialog.name == "Harimo Ver 0.2", f"the window is named {dialog.name!r}")
    decoration = [d for d in descendants(dialog) if showing(d) and
                  (d.getRole() == pyatspi.ROLE_IMAGE or (d.getRole() == pyatspi.ROLE_FRAME and not d.name))]
    check(not decoration, f"decoration read: {[d.getRoleName() for d in decoration]}")

    # TabSheet1: a radio group; the arrow keys move the choice, Tab leaves
    # the group and Shift+Tab comes back to the checked button.
    keys("Down")
    acc = focused()
    check(acc is not None and acc.name == "動作環境設定" and states(acc).contains(pyatspi.STATE_CHECKED),
          "Down in the radio group did not choose 動作環境設定")
    keys("Up")
    expect_page("TabSheet1", focused(), "at the start")
    keys("Tab", "shift+Tab")
    acc = focused()
    check(acc is not None and acc.name == "標準キーボードセレクト", f"Shift+Tab entered the group at {acc and acc.name}")

    forward("TabSheet2", "Tab", "Return")  # on its 次へ, first in its tab order
    keys("Tab")
    entered = focused()
    check(entered is not None and entered.getRole() == pyatspi.ROLE_RADIO_BUTTON and
          states(entered).contains(pyatspi.STATE_CHECKED), "Tab did not enter the group at its checked button")
    keys("Down")
    hiragana = focused()
    check(hiragana is not None and states(hiragana).contains(pyatspi.STATE_CHECKED) and hiragana.name != entered.name,
          "Down did not move the choice")
    keys("shift+Tab")
    letter = forward("TabSheet3", "Return")  # on the checked radio button
    decide = forward("TabSheet4", "Tab", "Return")
    panel = page_panel(decide)
    for choice in (hiragana, letter):
        check(choice is not None and choice.name in panel.description, f"TabSheet4 does not tell the choice {choice.name!r}")
    check(decide.name == "決定", f"the focus on TabSheet4 is on {decide.name!r}")

    keys("Tab")
    back_to("TabSheet3")
    keys("Tab", "Tab")  # the page's checked radio button, then 次へ
    forward("TabSheet4", "Return")

    # The error box: an alert whose text is read, its button in Japanese.
    keys("Return")
    box = focused()
    alert = box
    while alert is not None and alert.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
        alert = alert.parent
    if check(alert is not None, "no message box took the focus"):
        check(alert.getRole() == pyatspi.ROLE_ALERT, f"the message box is a {alert.getRoleName()}")
        texts = [d.name for d in descendants(alert)] + [alert.name, alert.description]
        check(any("ファイルが見つかりません." in t for t in texts), f"the box's text is not read: {texts}")
        check(box.getRole() == pyatspi.ROLE_PUSH_BUTTON and box.name == "OK", f"the box's focus: {box.name!r}")
    keys("Return")
    harimo.activate()  # no window manager here gives the window back the keyboard
    acc = focused_in(dialog)
    check(acc is not None and acc.name == "決定", f"the focus did not come back to 決定 after the box: {acc and acc.name}")
    harimo.close()


def environment_path(folder):
    sections.append("environment path")
    harimo = Harimo(folder)
    keys("Down")
    forward("TabSheet5", "Tab", "Return")

    # The spinner: a spin button with a value, moved by the arrow keys.
    spin = forward("TabSheet6", "Return")
    if check(spin.getRole() == pyatspi.ROLE_SPIN_BUTTON, f"Edit1 is a {spin.getRoleName()}"):
        check(spin.name == "スキャンの移動スピード（0.1秒単位）", f"the spin button is named {spin.name!r}")
        check(value_of(spin) == 6, f"its value is {value_of(spin)}")
        labels = [l.name for l in relation_targets(spin, pyatspi.RELATION_LABELLED_BY)]
        check(labels == ["スキャンの移動スピードを指定します"], f"the spin button is labelled by {labels}")
        keys("Up")
        told = [e for e in events if e[0] in ("object:property-change:accessible-value", "object:value-changed")]
        check(told and value_of(spin) == 7, f"Up: value {value_of(spin)}, events {[e[0] for e in told]}")
        check(spin.queryText().getText(0, -1) == "7", "the spin button's text is not its value")
        keys("ctrl+a", "x", "y", "BackSpace", "BackSpace", "8")  # any text goes into the edit
        check(spin.queryText().getText(0, -1) == "8", f"typed text: {spin.queryText().getText(0, -1)!r}")

    # The check box and its caption label, related both ways.
    forward("TabSheet7", "Tab", "Return")
    keys("Tab")
    check_box = focused()
    if check(check_box.getRole() == pyatspi.ROLE_CHECK_BOX, f"TabSheet7's focus is a {check_box.getRoleName()}"):
        labels = relation_targets(check_box, pyatspi.RELATION_LABELLED_BY)
        check([l.name for l in labels] == ["Mivo起動時にスキャンで動作 する"], f"labelled by {[l.name for l in labels]}")
        if labels:
            check([t.name for t in relation_targets(labels[0], pyatspi.RELATION_LABEL_FOR)] == [check_box.name],
                  "the caption label is not the label for the check box")
    keys("shift+Tab")
    forward("TabSheet8", "Return")
    forward("TabSheet9", "Return")

    # The switch key list: named by its question; the arrow keys tell the
    # key they move to.
    keys("Tab")
    combo = focused()
    if check(combo is not None and combo.getRole() == pyatspi.ROLE_COMBO_BOX, "Tab on TabSheet9 reached no combo box"):
        check(combo.name == "キーの選択", f"the key list is named {combo.name!r}")
        keys("Down")
        # Qt tells a combo box's new choice as a change of its name.
        told = [e for e in events if e[0] == "object:property-change:accessible-name" and e[2] in ("キーの選択", "Accept")]
        text = combo[1].queryText().getText(0, -1) if combo.childCount > 1 else None
        check(told and text == "Accept", f"Down: {len(told)} name changes, the edit holds {text!r}")
    # The switch button after it: what it waits for and the key it took are
    # told where the focus stays, as notifications that show.
    keys("Tab")
    button = focused()
    if check(button is not None and button.getRole() == pyatspi.ROLE_PUSH_BUTTON and button.name == "スイッチで指定",
             f"Tab from the key list reached {button.name if button else None!r}, not the switch button"):
        for key, heard in (("Return", "スイッチを押してください"), ("F12", "F12 を指定しました")):
            keys(key)
            shown = [e[5].name for e in events
                     if e[0] == "object:state-changed:showing" and e[1] == "notification" and e[3] == 1]
            check(heard in shown, f"{key} on the switch button: told {shown}, not {heard!r}")
        text = combo[1].queryText().getText(0, -1) if combo is not None and combo.childCount > 1 else None
        check(text == "F12", f"the switch's key F12 left the key list holding {text!r}")
        keys("shift+Tab")
    keys("shift+Tab")
    forward("TabSheet11", "Return")
    arrived = forward("TabSheet10", "Return")
    # The check box without a caption: named by its question and described
    # by its caption label, as the Windows window tells it.
    panel = arrived.parent if arrived is not None else None
    while panel is not None and panel.getRole() != pyatspi.ROLE_PANEL:
        panel = panel.parent
    boxes = [d for d in descendants(panel) if d.getRole() == pyatspi.ROLE_CHECK_BOX] if panel is not None else []
    check([(b.name, b.description) for b in boxes] == [("文字を太く表示する", "太い／普通")],
          f"TabSheet10's check box reads {[(b.name, b.description) for b in boxes]}")
    forward("TabSheet12", "Return")
    decide = forward("TabSheet13", "Return")
    check(decide.name == "決定", f"the focus on TabSheet13 is on {decide.name!r}")

    # Back across the whole path, the page shown told each time.
    keys("Tab")
    check(focused() is not None and focused().name == "戻る", "Tab from 決定 did not reach 戻る")
    for page in ["TabSheet12", "TabSheet10", "TabSheet11", "TabSheet9", "TabSheet8", "TabSheet7", "TabSheet6",
                 "TabSheet5", "TabSheet1"]:
        back_to(page)
    harimo.close()


def main():
    work = tempfile.mkdtemp()
    try:
        subprocess.run([MAKE_DEMO, os.path.join(work, "keyboard")], check=True)
        os.mkdir(os.path.join(work, "environment"))
        keyboard_path(os.path.join(work, "keyboard"))
        environment_path(os.path.join(work, "environment"))
    finally:
        shutil.rmtree(work)
    print(f"{len(sections) - len(failed_sections)} passed, {len(failed_sections)} failed")
    return 1 if failed_sections else 0


if __name__ == "__main__":
    sys.exit(main())

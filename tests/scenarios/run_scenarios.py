"""Runs the scenario table (scenarios.txt) against one real window.

    run_scenarios.py [--jobs N] qt HARIMO PROBE SEND_CLOSE MAKE_DEMO FIXTURE [NAME...]
    run_scenarios.py [--jobs N] win32 BUILD_DIR WINE_RUN MAKE_DEMO FIXTURE [NAME...]

Both windows get the same rows on their own X server (Xvfb): input through
XTEST (xdotool), as from a real keyboard and mouse, and the X clipboard held
by xclip, as by a program text was copied in; the window read back by
the Qt probe (qt_probe.cpp, preloaded into harimo) or by harimo_inspect.exe
(Win32, from outside); the files on disk compared byte for byte. NAMEs run
only those scenarios.

--jobs N shares the scenarios out among N runs at once, each with an X
server of its own (and for win32 a Wine prefix of its own: two windows in
one prefix would share its window list), which spend most of their time
waiting for the window to follow.
"""
import glob
import os
import re
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = 6.0  # how long an expectation waits for the window to follow
# 「ミーボ」 in code page 932, as an archive made on Windows unpacks it on
# Linux: a name that is no UTF-8. Held in a str as Python holds such a
# path (each undecodable byte a surrogate), so that os and subprocess pass
# the bytes on unchanged.
CP932_NAME = "ミーボ".encode("cp932").decode("utf-8", "surrogateescape")


def shown(path):
    """A path as a file manager shows it: each byte that is no UTF-8 as
    U+FFFD."""
    return "".join("\ufffd" if "\udc80" <= c <= "\udcff" else c for c in path)


def sh(*args):
    """Runs a command and gives what it printed. The output goes through a
    file, not a pipe: a Wine server that a command starts outlives it and
    would hold a pipe open."""
    with tempfile.TemporaryFile() as out:
        completed = subprocess.run(args, check=False, stdout=out, stderr=subprocess.DEVNULL)
        out.seek(0)
        completed.stdout = out.read().decode("utf-8", "replace")
    return completed


def parse_state(text):
    """The lines of harimo_inspect / the probe: a dict of the window's facts
    and one of its controls (name -> (x, y, w, h, enabled, checked, text))."""
    facts, controls = {}, {}
    for line in text.splitlines():
        if not line.strip():
            continue
        key, _, rest = line.partition(" ")
        if key == "dropped":
            facts.setdefault("dropped", []).append(rest)
            continue
        if key in ("window", "client", "origin", "page", "focus", "dpi", "pagetitle"):
            facts[key] = rest
            continue
        parts = rest.split(" ", 6)
        if len(parts) == 7:
            x, y, w, h, e, c, t = parts
            controls[key] = (int(x), int(y), int(w), int(h), e == "1", c == "1", t[1:-1] if t.startswith('"') else t)
    return facts, controls


# The simulated switch user of the reaction test's scenarios.
SWITCH_USER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "switch_user.py")

EVENT_CLOCK_ROUND = 2 ** 32  # the X server's event times: milliseconds, sent in 32 bits


def libfaketime():
    """libfaketime's preloaded library (Debian: libfaketime), as CMake found
    it, else where Debian puts it."""
    found = os.environ.get("HARIMO_LIBFAKETIME") or next(iter(sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))), "")
    if not os.path.exists(found):
        raise RuntimeError("libfaketime is not installed (scripts/install-deps test installs it)")
    return found


def clock_before_wrap(seconds):
    """The environment in which an X server's event clock stands `seconds`
    before its wrap, and the moment (on time.monotonic()) it wraps. The
    server's event times are its CLOCK_MONOTONIC in milliseconds, cut to 32
    bits; libfaketime moves that clock by the offset in FAKETIME, from a
    start of its own (libfaketime 0.9 starts it at the real time of day), so
    where it stands is read first from a process under it."""
    env = dict(os.environ, LD_PRELOAD=libfaketime(), FAKETIME="+0s")
    before = time.monotonic()
    told = subprocess.run([sys.executable, "-c", "import time; print(time.monotonic())"], env=env,
                          capture_output=True, text=True, check=True).stdout
    ahead = float(told) - (before + time.monotonic()) / 2  # the faked clock ahead of this one
    now = int((time.monotonic() + ahead) * 1000)
    offset = -(now + int(seconds * 1000)) % EVENT_CLOCK_ROUND
    env["FAKETIME"] = f"+{offset / 1000:.3f}s"
    return env, time.monotonic() + seconds


class Display:
    """An X server of the run's own, 1024 x 768 at 96 dpi, on a display
    number the server itself finds free (so that runs at once never meet).
    `wrap_in`: its event clock wraps that many seconds after its start
    (`wraps_at`, on time.monotonic())."""

    def __init__(self, wrap_in=None):
        env, self.wraps_at = clock_before_wrap(wrap_in) if wrap_in is not None else (None, None)
        read, write = os.pipe()
        # -noreset: the keymap below stays when the last client has gone.
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-dpi", "96",
                                        "-nolisten", "tcp", "-ac", "-noreset"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as told:
            number = told.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"
        os.environ["DISPLAY"] = self.name
        for _ in range(100):
            if sh("xdpyinfo").returncode == 0:
                self.function_keys()
                return
            time.sleep(0.1)
        raise RuntimeError("Xvfb did not start")

    def function_keys(self):
        """F13 to F24 on the keys of those names, as the keymap of a keyboard
        that has them gives them (xkeyboard-config's default gives most of
        them launcher keysyms, two none): xdotool then presses real keys of
        the keymap. For a keysym the keymap lacks it maps a spare key for a
        moment, and a program that reads the keymap after the moment has
        passed sees a key without a keysym."""
        keymap = subprocess.run(["xkbcomp", "-w", "0", self.name, "-"], capture_output=True, text=True).stdout
        keymap = re.sub(r"\n\s*key <FK(1[3-9]|2[0-4])> \{[^}]*\};", "", keymap)
        keys = "".join(f"\n    key <FK{n}> {{ [ F{n} ] }};" for n in range(13, 25))
        keymap, found = re.subn(r"(xkb_symbols[^{]*\{)", lambda m: m.group(1) + keys, keymap, count=1)
        loaded = subprocess.run(["xkbcomp", "-w", "0", "-", self.name], input=keymap, capture_output=True, text=True)
        if not found or loaded.returncode != 0:
            raise RuntimeError(f"the keymap with F13 to F24 was not loaded: {loaded.stderr.strip()}")

    def close(self):
        self.server.terminate()
        self.server.wait()


class Window:
    """What both backends share: input by XTEST, and the X clipboard."""

    clipboard = None  # the xclip that holds the clipboard's text

    def set_clipboard(self, text):
        """The X clipboard holds `text` (UTF-8), as a program the user
        copied it from holds it: xclip, in the foreground, until another
        text is put there or the scenario ends."""
        self.drop_clipboard()
        self.clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.clipboard.stdin.write(text.encode("utf-8"))
        self.clipboard.stdin.close()
        time.sleep(0.3)

    def drop_clipboard(self):
        if self.clipboard is not None:
            self.clipboard.terminate()
            self.clipboard.wait()
            self.clipboard = None

    # Keys and clicks that may bring up something new - a page, a box, a
    # list - are followed by a pause longer than the time in which Harimo
    # takes a second press for a bounce of the first (at least 0.5 s), as
    # a person's next press comes after they have seen what appeared.
    SETTLE = 0.6
    ACTING = ("Return", "KP_Enter", "space", "F4", "alt+Down")

    def key(self, *names):
        for name in names:
            *modifiers, base = name.split("+")
            if not modifiers:
                sh("xdotool", "key", base)
            else:
                # A chord at a hand's pace: the modifier down first, up last.
                sh("xdotool", "keydown", *modifiers)
                time.sleep(0.1)
                sh("xdotool", "key", base)
                time.sleep(0.1)
                sh("xdotool", "keyup", *reversed(modifiers))
            time.sleep(self.SETTLE if name in self.ACTING else 0.1)
        time.sleep(0.3)

    def quick(self, gap, *names):
        """Keys pressed faster than a person reads: `gap` seconds apart."""
        for name in names:
            sh("xdotool", "key", name)
            time.sleep(gap)
        time.sleep(0.3)

    def double_click(self, name, gap):
        """Two clicks on a control, `gap` seconds between them, as a bouncing
        switch interface or a habit of double-clicking makes them."""
        facts, controls = self.state()
        if name not in controls or "origin" not in facts:
            return f"no control {name} shown"
        x, y, w, h = controls[name][:4]
        ox, oy = map(int, facts["origin"].split())
        # A combo box is double-clicked on its button, which opens its list.
        cx = x + w - 8 if name.startswith("ComboBox") else x + w // 2
        sh("xdotool", "mousemove", str(ox + cx), str(oy + y + min(h, 22) // 2),
           "click", "--repeat", "2", "--delay", str(int(gap * 1000)), "1")
        time.sleep(0.4)
        return None

    def hold(self, name, seconds):
        sh("xdotool", "keydown", name)
        time.sleep(seconds)
        sh("xdotool", "keyup", name)
        time.sleep(0.6)

    def type(self, text, delay=60):
        sh("xdotool", "type", "--delay", str(delay), text)
        time.sleep(0.4)

    def click(self, name, button="1"):
        facts, controls = self.state()
        if name not in controls or "origin" not in facts:
            return f"no control {name} shown"
        x, y, w, h = controls[name][:4]
        ox, oy = map(int, facts["origin"].split())
        # A combo box's window reaches down over its list: its edit is the top.
        cy = y + min(h, 22) // 2 if name.startswith("ComboBox") else y + h // 2
        sh("xdotool", "mousemove", str(ox + x + w // 2), str(oy + cy), "click", button)
        time.sleep(self.SETTLE)
        return None


class QtWindow(Window):
    separator = "/"

    def __init__(self, harimo, probe, send_close):
        self.harimo, self.probe, self.send_close = harimo, probe, send_close
        self.process = None
        self.socket = os.path.join(tempfile.mkdtemp(prefix="harimo-probe."), "probe")

    def start(self, args, cwd, home):
        env = dict(os.environ, LD_PRELOAD=self.probe, HARIMO_PROBE_SOCKET=self.socket, LC_ALL="ja_JP.UTF-8",
                   QT_QPA_PLATFORM="xcb", HOME=home)
        env.pop("WINEPREFIX", None)
        self.process = subprocess.Popen([self.harimo, *args], cwd=cwd, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def ask(self, request):
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                s.settimeout(3)
                s.connect(self.socket)
                s.sendall(request.encode() + b"\n")
                data = b""
                while chunk := s.recv(65536):
                    data += chunk
                return data.decode("utf-8")
        except OSError:
            return ""

    def state(self):
        return parse_state(self.ask("state"))

    def scan(self):
        return self.ask("scan").strip().partition(" ")[2] or None

    def timers(self):
        return [line.split(" ", 1)[1] for line in self.ask("timers").splitlines() if line.startswith("timer ")]

    def input_time(self):
        """The X server's time of the last key or mouse-button event the
        window had, as Qt gave it."""
        told = self.ask("input-time").split()
        return int(told[1]) if len(told) == 2 and told[1].isdigit() else None

    def reduce_motion(self, reduced):
        """The desktop's animations switch, as GNOME's settings daemon gives
        it to X clients: an XSETTINGS manager holding Gtk/EnableAnimations."""
        if getattr(self, "xsettings", None):
            self.xsettings.terminate()
            self.xsettings.wait()
            self.xsettings = None
        if reduced:
            config = os.path.join(os.path.dirname(self.socket), "xsettingsd.conf")
            with open(config, "w") as f:
                f.write("Gtk/EnableAnimations 0\n")
            self.xsettings = subprocess.Popen(["xsettingsd", "--config", config],
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def focus(self):
        # Xvfb has no window manager: where one would give the focus back to
        # the wizard when its message box closes, this does.
        focus = self.state()[0].get("focus")
        if focus is None and self.box() == (None, None):
            self.activate()
            focus = self.state()[0].get("focus")
        return focus

    def box_raw(self):
        return self.ask("box")

    def box(self):
        return parse_box(self.box_raw())

    def window_id(self, title):
        found = sh("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "--name", title)
        ids = found.stdout.split()
        return ids[0] if ids else None

    def activate(self):
        wid = self.window_id("^Harimo Ver 0\\.2$")
        if wid:
            sh("xdotool", "windowfocus", "--sync", wid)
            time.sleep(0.3)

    def chooser(self):
        return parse_chooser(self.ask("chooser"))

    def chooser_open(self):
        wid = self.window_id("^Mivoのフォルダーを選んでください$")
        if wid:
            sh("xdotool", "windowfocus", "--sync", wid)
        return wid is not None

    def close_box(self):
        wid = self.window_id("^Harimo Ver 0\\.2$")
        if not wid:
            return "no window to close"
        if sh(self.send_close, wid).returncode != 0:
            return f"the close request to window {wid} was not sent"
        time.sleep(0.4)
        return None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def stop(self):
        if self.running():
            self.process.kill()
        if self.process:
            self.process.wait()

    def close(self):
        pass


class Win32Window(Window):
    separator = "\\"

    def __init__(self, build, wine_run):
        self.build, self.wine_run = build, wine_run
        self.exe = os.path.join(build, "src/ui/win32/Harimo.exe")
        self.inspector = os.path.join(build, "tests/windows/harimo_inspect.exe")
        self.process = self.reader = None
        self.chooser_activated = False
        self.drive_c = None
        os.environ["HARIMO_WINE_DISPLAY"] = os.environ["DISPLAY"]

    def windows_path(self, path):
        """A path as Windows programs under Wine name it: on drive C: when it
        lies in the prefix's drive_c (Windows virtualizes by that name), else
        on drive Z:, Wine's name for the Unix root."""
        if self.drive_c and (path + "/").startswith(self.drive_c + "/"):
            return "C:" + (path[len(self.drive_c):].replace("/", "\\") or "\\")
        return "Z:" + path.replace("/", "\\")

    def start(self, args, cwd, home):
        """Harimo as the Start menu or Explorer starts it, through `start`:
        without a standard output, so that what it tells is in a box (a
        Harimo whose output goes to NUL writes it there). /wait: the
        process ends when Harimo does."""
        args = [self.windows_path(a) if a.startswith("/") else a for a in args]
        exe = os.path.join(self.work, "Harimo.exe")
        if not os.path.exists(exe):
            shutil.copy(self.exe, exe)  # where Harimo's user can read it
            os.chmod(exe, 0o755)
        self.process = subprocess.Popen([self.wine_run, "--wine", "start", "/wait", "/unix", exe, *args],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def inspect(self, request):
        """Asks the one harimo_inspect.exe --serve of the run: starting a
        program under Wine for each reading would cost more than the rest."""
        if self.reader is None or self.reader.poll() is not None:
            self.reader = subprocess.Popen([self.wine_run, self.inspector, "--serve"], stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, encoding="utf-8")
        try:
            self.reader.stdin.write(request + "\n")
            self.reader.stdin.flush()
            lines = []
            while (line := self.reader.stdout.readline()) and line.rstrip("\r\n") != ".":
                lines.append(line.rstrip("\r\n"))
            return "\n".join(lines)
        except OSError:
            self.reader = None
            return ""

    def state(self):
        return parse_state(self.inspect("state"))

    def scan(self):
        return self.inspect("scan").strip().partition(" ")[2] or None

    def timers(self):
        """Win32 has no list of a window's timers: a timer that runs shows as
        the timer messages the window takes, counted in its own thread by a
        hook library where Harimo's user can read it."""
        hook = os.path.join(self.work, "harimo_timer_hook.dll")
        if not os.path.exists(hook):
            shutil.copy(os.path.join(self.build, "tests/windows/harimo_timer_hook.dll"), hook)
            os.chmod(hook, 0o644)
        told = sh(self.wine_run, self.inspector, "--timer-messages", self.windows_path(hook), "1500").stdout
        count = told.strip().partition(" ")[2]
        if not count.isdigit():
            return [f"(no count of timer messages: {told.strip()!r})"]
        return [] if count == "0" else [f"({count} timer messages in 1.5 s)"]

    # The virtual keys of the keys `key-up-alone` sends.
    VIRTUAL_KEYS = {"Print": 0x2c}

    def key_up_alone(self, name):
        """The release of a key alone, as Windows gives PrintScreen (its press
        is the system's screenshot): sent through SendInput, since an X
        server drops the release of a key that is not down."""
        sh(self.wine_run, self.inspector, "--key-up", hex(self.VIRTUAL_KEYS[name]))
        time.sleep(0.4)

    def reduce_motion(self, reduced):
        """Windows' client area animations, for the programs started after."""
        sh(self.wine_run, self.inspector, "--animations", "0" if reduced else "1")

    def focus(self):
        return self.state()[0].get("focus")

    def box_raw(self):
        return self.inspect("box")

    def box(self):
        return parse_box(self.box_raw())

    def activate(self):
        facts, _ = self.state()
        if "window" in facts:
            wx, wy, ww, _ = map(int, facts["window"].split())
            sh("xdotool", "mousemove", str(wx + ww // 2), str(wy + 8), "click", "1")  # its title bar
            time.sleep(0.5)

    def chooser(self):
        return parse_chooser(self.inspect("chooser"))

    def chooser_open(self):
        found = self.chooser()
        if found["at"] is None:
            return False
        if not self.chooser_activated:
            # Wine's desktop gives the keyboard to a window clicked on.
            x, y, w, _ = found["at"]
            sh("xdotool", "mousemove", str(x + w // 2), str(y + 8), "click", "1")
            time.sleep(0.5)
            self.chooser_activated = True
        return True

    def close_box(self):
        facts, _ = self.state()
        if "window" not in facts:
            return "no window to close"
        wx, wy, ww, _ = map(int, facts["window"].split())
        sh("xdotool", "mousemove", str(wx + ww - 14), str(wy + 11), "click", "1")
        time.sleep(0.5)
        return None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def stop(self):
        if self.running():
            sh(self.wine_run, "--kill", "Harimo.exe")
            self.process.wait()
        self.process = None
        self.chooser_activated = False

    def close(self):
        if self.reader is not None:
            self.reader.stdin.close()
            self.reader.wait()


def parse_box(text):
    caption = textline = None
    for line in text.splitlines():
        if line.startswith("box "):
            caption = line[4:]
        elif line.startswith("text ") and textline is None:
            textline = line[5:]
    return caption, textline


def box_buttons(text):
    """The buttons of an open box: (text, x, y, w, h), in the box's order."""
    buttons = []
    for line in text.splitlines():
        if line.startswith("button "):
            x, y, w, h, label = line[7:].split(" ", 4)
            buttons.append((label.split("\n")[0], int(x), int(y), int(w), int(h)))
    return buttons


def parse_chooser(text):
    found = {"at": None, "name": None, "places": []}
    for line in text.splitlines():
        key, _, rest = line.partition(" ")
        if key == "chooser":
            found["at"] = tuple(map(int, rest.split()))
        elif key == "name":
            found["name"] = rest
        elif key == "place":
            found["places"].append(rest)
    return found


def read_scenarios(path):
    """The scenarios, each with its steps; the steps between `repeat N` and
    `end` come N times."""
    scenarios, current, repeated = [], None, None
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            if word == "scenario":
                current = {"name": rest, "only": None, "steps": []}
                scenarios.append(current)
            elif word == "only":
                current["only"] = rest.split(" ", 1)[0]
            elif word == "repeat":
                repeated = (int(rest), [])
            elif word == "end":
                current["steps"].extend(repeated[1] * repeated[0])
                repeated = None
            else:
                (repeated[1] if repeated else current["steps"]).append((number, word, rest))
    return scenarios


def snapshot(folder, with_folders=False):
    """Each file's bytes by its path in `folder`; with_folders: each folder
    too (as None), so that a folder made empty shows."""
    files = {}
    for base, folders, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
        if with_folders:
            for name in folders:
                files[os.path.relpath(os.path.join(base, name), folder)] = None
    return files


def expected_settings(fixture, assignments):
    """The fixture's bytes with these values set, the time line aside."""
    with open(fixture, "rb") as f:
        lines = f.read().split(b"\r\n")
    for assignment in assignments:
        key, _, value = assignment.partition("=")
        prefix = key.encode("cp932") + b" = "
        for i, line in enumerate(lines):
            if line.startswith(prefix):
                lines[i] = prefix + value.encode("cp932")
    return lines[:1] + lines[2:]


class Run:
    def __init__(self, window, kind, make_demo, fixture, work, owner, drive_c):
        self.window, self.kind, self.make_demo, self.fixture, self.work, self.owner = window, kind, make_demo, fixture, work, owner
        self.drive_c = drive_c  # win32: the prefix's drive C:, where Program Files and the users' folders are

    def run(self, scenario):
        self.failures = []
        name = scenario["name"]
        self.name = name
        base = os.path.join(self.work, name)
        self.base = base
        self.folder, self.elsewhere = os.path.join(base, "mivo"), os.path.join(base, "elsewhere")
        self.home = os.path.join(base, "home")
        os.makedirs(self.elsewhere)
        os.makedirs(self.home)
        self.before = None
        self.store = None      # a VirtualStore given on the command line
        self.mounts = []       # read-only bind mounts, undone at the end
        self.outside = []      # folders made outside the scenario's own, removed at the end
        self.locked = []       # folders made read-only, writable again at the end
        self.made = []         # the Mivo folders made, in order
        self.home_before = None
        self.at_start = None   # the folder's files when Harimo was last started
        self.undo = []         # what a step changed outside the folders, undone at the end
        self.input_at = None   # when the last step of input began
        for number, word, rest in scenario["steps"]:
            self.line = number
            try:
                # Settings values keep their quotes: they are the file's text.
                self.step(word, rest.split() if word == "settings" else shlex.split(rest))
            except Exception as error:  # a step that cannot run is a failure of its scenario
                self.fail(f"{word} {rest}: {error!r}")
            if len(self.failures) > 5:
                self.fail("stopped after too many failures")
                break
        self.window.stop()
        self.window.drop_clipboard()
        for undo in reversed(self.undo):
            undo()
        for mount in reversed(self.mounts):
            subprocess.run(["umount", mount], check=False)
        for folder in self.locked:
            os.chmod(folder, 0o755)
        for folder in self.outside:
            shutil.rmtree(folder, ignore_errors=True)
        return self.failures

    def fail(self, what):
        self.failures.append(f"line {self.line}: {what}")

    def own(self):
        """The scenario's folders belong to the user Harimo runs as."""
        if self.owner:
            subprocess.run(["chown", "-R", self.owner, self.folder], check=True)
            subprocess.run(["chown", self.owner, self.base, self.elsewhere, os.path.dirname(self.folder)], check=True)

    def wait_for(self, check, what, seconds=WAIT):
        end = time.time() + seconds
        while True:
            problem = check()
            if problem is None:
                return
            if time.time() > end:
                self.fail(f"{what}: {problem}")
                return
            time.sleep(0.3)

    def control(self, name):
        return self.window.state()[1].get(name)

    def switch_user(self, mode, args):
        """The simulated switch user (switch_user.py) watching the window's
        client area on the screen, until it has pressed or watched its
        count; the delays it pressed at, as it measured them, kept for
        reaction-mean."""
        facts = self.window.state()[0]
        if "origin" not in facts or "client" not in facts:
            self.fail("no window to watch")
            return
        ox, oy = facts["origin"].split()
        mode = {"reacts": "react", "early": "early", "misses": "miss"}[mode]
        # The side picture's part of the client area (form::kImageRect, on
        # its page), small enough to be read from the screen every 0.3 ms.
        done = subprocess.run([sys.executable, SWITCH_USER, ox, oy, "150", "300", mode, *args], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=240)
        if done.returncode != 0:
            self.fail(f"the switch user: {done.stderr.strip() or done.returncode}")
            return
        if mode == "react":
            self.pressed_at = [tuple(map(float, line.split())) for line in done.stdout.split("\n") if line.strip()]
        # What its last press brought up takes no press for the settle time.
        time.sleep(self.window.SETTLE)

    def check_reaction_mean(self, ms, tolerance):
        """Label78's mean reaction is `ms` within `tolerance`; the difference
        from the delays the switch user measured itself is the window's
        timing error (printed, as the figure it is)."""
        def mean():
            c = self.control("Label78")
            found = re.search(r"反応の平均 (\d+\.\d+) 秒", c[6]) if c else None
            return float(found.group(1)) * 1000 if found else None
        self.wait_for(lambda: None if mean() is not None else "no mean told", "expected Label78 to tell the mean")
        told = mean()
        if told is None:
            return
        pressed = getattr(self, "pressed_at", [])
        if pressed:
            own = sum(p for p, _ in pressed) / len(pressed)
            late = max(l for _, l in pressed)
            print(f"     {self.name}: mean reaction told {told:.0f} ms, pressed at {own:.1f} ms after the row "
                  f"was seen (seen at most {late:.1f} ms late): error {told - own:+.1f} ms (the label tells 10 ms steps)",
                  flush=True)
        if abs(told - ms) > tolerance:
            self.fail(f"mean reaction told {told:.0f} ms, not {ms:.0f} ± {tolerance:.0f}")

    def check_scan(self, step):
        """The frame steps from row to row every `step` seconds, from the top
        row down, and rests at most five seconds after the input that started
        it (the last step of input), for good."""
        samples = []
        end = self.input_at + 7
        while time.time() < end:
            samples.append((time.time(), self.window.scan()))
            time.sleep(0.03)
        changes = [(t, shown) for (t, shown), (_, before) in zip(samples[1:], samples) if shown != before]
        steps = [(t, shown) for t, shown in changes if shown not in ("rest", "none", None)]
        rests = [t for t, shown in changes if shown == "rest"]
        if any(shown in ("none", None) for _, shown in samples):
            self.fail(f"the picture showed no frame, or two: {[s for _, s in samples][:40]}")
            return
        if len(steps) < 2:
            self.fail(f"the frame did not step: {changes}")
            return
        for (_, a), (_, b) in zip(steps, steps[1:]):
            if int(b) != (int(a) + 1) % 5:
                self.fail(f"the frame stepped from row {a} to row {b}")
                return
        gaps = [b - a for (a, _), (b, _) in zip(steps, steps[1:])]
        mean = sum(gaps) / len(gaps)
        if abs(mean - step) > max(0.25 * step, 0.06):
            self.fail(f"the frame stepped every {mean:.3f} s on average, not every {step:.3f} s ({len(steps)} steps)")
        if not rests or len(rests) != 1 or changes[-1][1] != "rest":
            self.fail(f"the frame did not come to rest once, for good: {changes[-4:]}")
        elif not 4.3 <= rests[0] - self.input_at <= 5.7:
            self.fail(f"the frame rested {rests[0] - self.input_at:.2f} s after the input, not about 5 s")

    def program_files(self):
        """Where a Mivo installed for Windows lies: the Program Files (x86)
        of the Wine prefix (win32), or of a Wine prefix in the scenario's own
        home folder (qt), where Harimo started from a menu looks for it."""
        drive_c = self.drive_c if self.kind == "win32" else os.path.join(self.home, ".wine", "drive_c")
        return os.path.join(drive_c, "Program Files (x86)")

    def where(self, folder):
        """How Harimo names where a Mivo folder in Program Files lies: in the
        Wine prefix of the home folder it is given (qt), or at its path on
        drive C: (win32)."""
        drive_c = self.drive_c if self.kind == "win32" else os.path.join(self.home, ".wine", "drive_c")
        path = "C:\\" + os.path.relpath(folder, drive_c).replace("/", "\\")
        return path if self.kind == "win32" else f"Wine（~/.wine）の {path}"

    def virtual_store_copy(self, name):
        """The copy Windows' file virtualization keeps of a file of the Mivo
        folder in Program Files: in the given VirtualStore, else the user's."""
        store = self.store or os.path.join(self.drive_c, "users", self.owner or "root", "AppData", "Local", "VirtualStore")
        relative = os.path.relpath(self.folder, self.drive_c)
        return os.path.join(store, relative, name)

    def make_unwritable(self, folder):
        """A folder the user Harimo runs as may not create files in: another
        user's, or (for root, whom no permission stops) a read-only mount."""
        if self.owner and self.owner != "root":
            subprocess.run(["chown", "root:root", folder], check=True)
            os.chmod(folder, 0o755)
        elif os.geteuid() == 0:
            subprocess.run(["mount", "--bind", folder, folder], check=True)
            self.mounts.append(folder)
            subprocess.run(["mount", "-o", "remount,bind,ro", folder, folder], check=True)
        else:
            os.chmod(folder, 0o555)
            self.locked.append(folder)

    def backups(self):
        """The complete backups of the folder (their folders), the one made
        last first: by the order their lists give, those of the first list
        format (which gave none) below the others and by their names."""
        folder = os.path.join(self.folder, "Harimoのバックアップ")
        runs = []
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                list_path = os.path.join(folder, name, "harimo-backup.txt")
                if re.fullmatch(r"\d{4}-\d\d-\d\d_\d{6}(_\d{2,})?", name) and os.path.isfile(list_path):
                    with open(list_path, "rb") as f:
                        order = re.search(rb"^order\t(\d+)", f.read(), re.M)
                    runs.append((int(order.group(1)) if order else 0, name[:17], int(name[18:] or 1), name))
        runs.sort(reverse=True)
        return [os.path.join(folder, run[3]) for run in runs]

    def future_backups(self, count):
        """Complete backups of a settings.txt of their own in the first list
        format, dated 2030-01-01 12:00 on, one a day: what a clock behind
        them finds."""
        content = b"# a backup dated 2030\r\n"
        for day in range(1, count + 1):
            run = os.path.join(self.folder, "Harimoのバックアップ", f"2030-01-{day:02d}_120000")
            os.makedirs(run)
            with open(os.path.join(run, "settings.txt"), "wb") as f:
                f.write(content)
            with open(os.path.join(run, "harimo-backup.txt"), "wb") as f:
                f.write(b"Harimo backup 1\r\nfile\tsettings.txt\r\n")
        self.own()

    def fill_up(self, free_kb):
        """Moves the folder onto a small tmpfs of its own and fills it."""
        if os.geteuid() != 0:
            raise RuntimeError("a file system of its own needs root")
        keep = tempfile.mkdtemp(dir=self.base)
        for name in os.listdir(self.folder):
            shutil.move(os.path.join(self.folder, name), keep)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", self.folder], check=True)
        self.mounts.append(self.folder)
        for name in os.listdir(keep):
            shutil.move(os.path.join(keep, name), self.folder)
        os.rmdir(keep)
        filler = os.path.join(self.folder, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o644)
        try:
            for block in (4096, 1):
                try:
                    while os.write(fd, b"f" * block):
                        pass
                except OSError:
                    pass
        finally:
            os.close(fd)
        if free_kb:
            os.truncate(filler, max(0, os.path.getsize(filler) - free_kb * 1024))
        self.own()

    INPUT = ("start", "start-outside", "start-restore", "click", "wheel", "keys", "key-up-alone", "hold", "quick",
             "double-click", "type", "type-fast", "type-folder", "type-path", "switch-reacts", "switch-early",
             "switch-misses")

    def step(self, word, args):
        w = self.window
        if word in self.INPUT:
            self.input_at = time.time()
        if word in ("folder", "other"):
            # folder demo|empty [deep|in-program-files]: the Mivo folder;
            # other demo: a second one, the scenario's folder from then on.
            if word == "other" and "in-program-files" in args[1:]:
                self.folder = os.path.join(self.program_files(), "harimo-" + self.name + "-other", "mivo")
                self.outside.append(os.path.dirname(self.folder))
            elif word == "other":
                self.folder = os.path.join(self.base, "other")
            elif "deep" in args[1:]:
                # Deeper than Windows' MAX_PATH of 260 characters, in folders
                # of ordinary length.
                self.folder = self.base
                while len(self.folder) < 300:
                    self.folder = os.path.join(self.folder, "フォルダー" + str(len(self.folder)))
                self.folder = os.path.join(self.folder, "mivo")
            elif "in-program-files" in args[1:]:
                self.folder = os.path.join(self.program_files(), "harimo-" + self.name, "mivo")
                self.outside.append(os.path.dirname(self.folder))
            elif "cp932-name" in args[1:]:
                self.folder = os.path.join(self.base, CP932_NAME)
            if args[0] == "demo":
                subprocess.run([self.make_demo, self.folder], check=True)
            else:
                os.makedirs(self.folder)
            self.made.append(self.folder)
            self.own()
        elif word == "unwritable":
            self.make_unwritable(self.folder)
        elif word == "virtual-store-copy":
            # virtual-store-copy NAME TEXT: a copy of the folder's file in the
            # VirtualStore, as an older, virtualized program left it.
            copy = self.virtual_store_copy(args[0])
            os.makedirs(os.path.dirname(copy), exist_ok=True)
            with open(copy, "wb") as f:
                f.write(args[1].encode("cp932"))
            store_root = self.store or os.path.join(self.drive_c, "users", self.owner or "root", "AppData", "Local", "VirtualStore")
            self.outside.append(os.path.join(store_root, os.path.relpath(self.folder, self.drive_c).split(os.sep)[0],
                                             "harimo-" + self.name))
            if self.owner:
                subprocess.run(["chown", "-R", self.owner, store_root], check=True)
        elif word == "virtual-store-given":
            # The VirtualStore of another account, given on the command line
            # as Harimo passes it when it starts itself again as administrator.
            self.store = os.path.join(self.base, "store", "VirtualStore")
            os.makedirs(self.store)
            if self.owner:
                subprocess.run(["chown", "-R", self.owner, os.path.dirname(self.store)], check=True)
        elif word == "file":
            path = os.path.join(self.folder, args[0])
            with open(path, "wb") as f:
                f.write(args[1].encode("cp932"))
            self.own()
        elif word == "file-from":
            # file-from NAME FIXTURE [UNTIL]: the folder's NAME holds the bytes
            # of tests/fixtures/FIXTURE (up to and with the first UNTIL: a
            # file cut off there).
            with open(os.path.join(os.path.dirname(self.fixture), args[1]), "rb") as f:
                data = f.read()
            if len(args) > 2:
                until = args[2].encode("cp932")
                if until not in data:
                    raise ValueError(f"{args[1]} has no {args[2]!r}")
                data = data[:data.index(until) + len(until)]
            with open(os.path.join(self.folder, args[0]), "wb") as f:
                f.write(data)
            self.own()
        elif word == "copy":
            # copy FROM TO: a file of the folder copied over another, as an
            # installation left it.
            shutil.copyfile(os.path.join(self.folder, args[0]), os.path.join(self.folder, args[1]))
            self.own()
        elif word == "subfolder":
            os.makedirs(os.path.join(self.folder, args[0]))
            self.own()
        elif word == "remove":
            os.remove(os.path.join(self.folder, args[0]))
        elif word == "big":
            with open(os.path.join(self.folder, args[0]), "wb") as f:
                f.write(b"b" * (int(args[1]) * 1024))
            self.own()
        elif word == "unwritable-backups":
            backups = os.path.join(self.folder, "Harimoのバックアップ")
            os.makedirs(backups, exist_ok=True)
            self.own()
            self.make_unwritable(backups)
        elif word == "full":
            self.fill_up(int(args[0]) if args else 0)
        elif word == "room":
            os.remove(os.path.join(self.folder, "filler"))
        elif word == "future-backups":
            self.future_backups(int(args[0]))
        elif word == "readonly":
            os.chmod(os.path.join(self.folder, args[0]), 0o444)
        elif word in ("start", "start-outside", "start-restore"):
            if self.before is None:
                self.before = snapshot(self.folder)
                self.home_before = snapshot(self.home, with_folders=True)
            self.at_start = snapshot(self.folder)
            arguments = ["--restore"] if word == "start-restore" else []
            if word == "start-restore" and args:
                # The backup named: "oldest", the one made first.
                arguments = ["--restore=" + os.path.basename(self.backups()[-1 if args[0] == "oldest" else 0])]
            arguments += ["--virtual-store", self.store, "--"] if self.store else []
            w.start(arguments + [self.folder] if word != "start-outside" else [], self.elsewhere, self.home)
            if word != "start-outside":
                # Wine may take its time to start a program; Harimo may have
                # a word to say about the folder before its window.
                self.wait_for(lambda: None if w.state()[0].get("page") or w.box()[0] else "no window",
                              "the wizard did not appear", 40)
                if w.state()[0].get("page"):
                    w.activate()
        elif word == "clock-wrap-in":
            # The scenario's own X server, whose event clock wraps SECONDS
            # from now; the run's comes back when the scenario ends.
            previous = os.environ["DISPLAY"]
            self.clock = Display(wrap_in=float(args[0]))

            def back(display=self.clock):
                display.close()
                os.environ["DISPLAY"] = previous
            self.undo.append(back)
        elif word == "wait-for-wrap":
            time.sleep(max(0.0, self.clock.wraps_at + 1.0 - time.monotonic()))
        elif word == "input-time":
            # before-wrap: within the ten minutes before the wrap; after-wrap:
            # within the ten after it.
            got, near = w.input_time() or 0, 600_000
            before, after = EVENT_CLOCK_ROUND - near < got < EVENT_CLOCK_ROUND, 0 < got <= near
            if not (before if args[0] == "before-wrap" else after):
                self.fail(f"the last input event came at {got} ms on the X server's clock, not {args[0]}")
        elif word == "reduced-motion":
            w.reduce_motion(True)
            self.undo.append(lambda: w.reduce_motion(False))
        elif word in ("click", "wheel"):
            problem = w.click(args[0], "5" if word == "wheel" else args[1] if len(args) > 1 else "1")
            if problem:
                self.fail(problem)
        elif word == "keys":
            w.key(*args)
        elif word == "key-up-alone":
            w.key_up_alone(args[0])
        elif word == "hold":
            w.hold(args[0], float(args[1]))
        elif word in ("switch-reacts", "switch-early", "switch-misses"):
            self.switch_user(word.partition("-")[2], args)
        elif word == "reaction-mean":
            self.check_reaction_mean(float(args[0]), float(args[1]))
        elif word == "quick":
            w.quick(float(args[0]) / 1000, *args[1:])
        elif word == "double-click":
            problem = w.double_click(args[0], float(args[1]) / 1000)
            if problem:
                self.fail(problem)
        elif word == "type":
            w.type(args[0])
        elif word == "type-fast":
            w.type(args[0], 12)
        elif word == "type-folder":
            w.type(self.folder if self.kind == "qt" else w.windows_path(self.folder))
        elif word == "type-path":
            w.type(args[0].replace("/", w.separator))
        elif word == "wait":
            time.sleep(float(args[0]))
        elif word == "close-box":
            problem = w.close_box()
            if problem:
                self.fail(problem)
        elif word == "clipboard":
            w.set_clipboard(args[0].replace("\\n", "\n").replace("\\r", "\r"))
        elif word == "page":
            self.wait_for(lambda: None if w.state()[0].get("page") == args[0] else f"page {w.state()[0].get('page')}",
                          f"expected page {args[0]}")
        elif word == "focus":
            self.wait_for(lambda: None if w.focus() == args[0] else f"focus on {w.focus()}",
                          f"expected the focus on {args[0]}")
        elif word == "text":
            def text():
                c = self.control(args[0])
                return None if c and c[6] == args[1] else f"shows {c[6] if c else None!r}"
            self.wait_for(text, f"expected {args[0]} to show {args[1]!r}")
        elif word == "text-has":
            def has():
                c = self.control(args[0])
                return None if c and args[1] in c[6] else f"shows {c[6] if c else None!r}"
            self.wait_for(has, f"expected {args[0]} to show {args[1]!r} within its text")
        elif word in ("enabled", "checked"):
            index = 4 if word == "enabled" else 5
            def flag():
                c = self.control(args[0])
                return None if c and c[index] == (args[1] == "1") else f"{word} {c[index] if c else None}"
            self.wait_for(flag, f"expected {args[0]} {word} {args[1]}")
        elif word == "list":
            want = args[1] == "open"
            self.wait_for(lambda: None if (args[0] in w.state()[0].get("dropped", [])) == want else "not so",
                          f"expected the list of {args[0]} {args[1]}")
        elif word == "client":
            got = w.state()[0].get("client")
            if got != f"{args[0]} {args[1]}":
                self.fail(f"client area {got}")
        elif word == "centred":
            wx, wy, ww, wh = map(int, w.state()[0]["window"].split())
            if abs(wx + ww / 2 - 512) > 2 or abs(wy + wh / 2 - 384) > 40:
                self.fail(f"window at {wx},{wy} {ww}x{wh}, not centred on 1024x768")
        elif word == "box":
            self.wait_for(lambda: None if w.box() == ("Harimo", args[0]) else f"box {w.box()}", f"expected the box {args[0]!r}")
        elif word == "box-contains":
            self.wait_for(lambda: None if args[0] in w.box_raw() else f"box {w.box_raw()!r}",
                          f"expected a box that says {args[0]!r}")
        elif word == "box-names-folder":
            # The box names the folder, as a file manager shows it.
            name = shown(self.folder) if self.kind == "qt" else w.windows_path(self.folder)
            self.wait_for(lambda: None if any(line.startswith("text ") and name in line for line in w.box_raw().splitlines())
                          else f"box {w.box_raw()!r}", f"expected the box to name the folder as {name!r}")
        elif word == "chooser":
            # chooser [NAME]: the folder chooser is open (with NAME in its edit)
            self.wait_for(lambda: None if w.chooser_open() else "not open", "expected the folder chooser", 20)
            if args:
                self.wait_for(lambda: None if w.chooser()["name"] == args[0] else f"its edit holds {w.chooser()['name']!r}",
                              f"expected the chooser to propose {args[0]!r}")
        elif word == "chooser-side":
            # The chooser's side list begins with every Mivo folder made.
            self.wait_for(lambda: None if w.chooser()["places"][:len(self.made)] == self.made
                          else f"side list {w.chooser()['places']}", "expected the Mivo folders in the side list")
        elif word == "box-buttons":
            self.wait_for(lambda: None if [b[0] for b in box_buttons(w.box_raw())] == args
                          else f"buttons {[b[0] for b in box_buttons(w.box_raw())]}", f"expected the buttons {args}")
        elif word == "box-folders":
            # box-folders TEXT...: a button for each Mivo folder made, named by
            # where it lies, in order, then buttons TEXT...
            expected = [self.where(folder) for folder in self.made] + args
            self.wait_for(lambda: None if [b[0] for b in box_buttons(w.box_raw())] == expected
                          else f"buttons {[b[0] for b in box_buttons(w.box_raw())]}", f"expected the buttons {expected}")
        elif word in ("box-press", "box-press-folder"):
            # box-press TEXT, or box-press-folder N: the button of the Nth Mivo folder made
            label = args[0] if word == "box-press" else self.where(self.made[int(args[0]) - 1])
            buttons = [b for b in box_buttons(w.box_raw()) if b[0] == label]
            if not buttons:
                self.fail(f"no button {label!r} in the box")
                return
            _, x, y, bw, bh = buttons[0]
            sh("xdotool", "mousemove", str(x + bw // 2), str(y + bh // 2), "click", "1")
            time.sleep(0.5)
        elif word == "closed":
            self.wait_for(lambda: None if not w.running() else "still running", "expected the program to end")
            w.stop()
        elif word == "running":
            if not w.running():
                self.fail("the program ended")
        elif word == "settings":
            path = os.path.join(self.folder, "settings.txt")
            if not os.path.exists(path):
                self.fail("no settings.txt written")
                return
            with open(path, "rb") as f:
                lines = f.read().split(b"\r\n")
            actual = lines[:1] + lines[2:]
            expected = expected_settings(self.fixture, args)
            if actual != expected:
                diff = [f"{a!r} != {e!r}" for a, e in zip(actual, expected) if a != e][:3]
                self.fail(f"settings.txt differs ({len(actual)} lines): {diff}")
        elif word == "unchanged":
            # The backups are the steps' below: a backup kept of an install
            # that was undone is no change of Mivo's files.
            now = {k: v for k, v in snapshot(self.folder).items() if not k.startswith("Harimoのバックアップ" + os.sep)}
            if args:
                if now.get(args[0]) != self.before.get(args[0]):
                    self.fail(f"{args[0]} changed")
            elif now != self.before:
                changed = sorted(k for k in set(now) | set(self.before) if now.get(k) != self.before.get(k))
                self.fail(f"files changed: {changed}")
        elif word == "only-lines-differ":
            # only-lines-differ NAME N[=TEXT]...: the folder's NAME holds what
            # it held when Harimo was last started but for these lines
            # (1-based, CR LF ends), each of them TEXT when given.
            path = os.path.join(self.folder, args[0])
            if not os.path.exists(path) or self.at_start.get(args[0]) is None:
                self.fail(f"{args[0]} is not there, or was not at start")
                return
            with open(path, "rb") as f:
                now = f.read().split(b"\r\n")
            before = self.at_start[args[0]].split(b"\r\n")
            expected = {}
            for line in args[1:]:
                number, _, text = line.partition("=")
                expected[int(number)] = text.encode("cp932") if _ else None
            differing = [i + 1 for i in range(max(len(now), len(before)))
                         if i >= len(now) or i >= len(before) or now[i] != before[i]]
            if sorted(expected) != differing:
                self.fail(f"{args[0]}: lines {differing} differ, not {sorted(expected)}")
            for number, text in expected.items():
                if text is not None and number <= len(now) and now[number - 1] != text:
                    self.fail(f"{args[0]}: line {number} is {now[number - 1]!r}, not {text!r}")
        elif word == "same":
            a, b = (os.path.join(self.folder, x) for x in args)
            if not (os.path.exists(a) and open(a, "rb").read() == open(b, "rb").read()):
                self.fail(f"{args[0]} does not hold what {args[1]} holds")
        elif word == "virtual-store-same":
            copy = self.virtual_store_copy(args[0])
            with open(os.path.join(self.folder, args[0]), "rb") as f:
                real = f.read()
            if not os.path.exists(copy) or open(copy, "rb").read() != real:
                self.fail(f"the VirtualStore's {args[0]} does not hold what Mivo's folder's holds")
        elif word == "virtual-store-holds":
            # Only the copies that were there: none is made.
            folder = os.path.dirname(self.virtual_store_copy("x"))
            held = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
            if held != sorted(args):
                self.fail(f"the VirtualStore holds {held}, expected {sorted(args)}")
        elif word == "backups":
            if len(self.backups()) != int(args[0]):
                self.fail(f"{len(self.backups())} complete backups, expected {args[0]}")
        elif word == "backup-holds":
            backups = self.backups()
            if not backups:
                self.fail("no backup")
                return
            held = snapshot(backups[0])
            held.pop("harimo-backup.txt", None)
            expected = {name: self.at_start.get(name) for name in args}
            if held != expected:
                self.fail(f"the newest backup holds {sorted(held)}, "
                          f"{'other bytes' if sorted(held) == sorted(args) else 'expected ' + str(sorted(args))}")
        elif word == "scan-steps":
            self.check_scan(float(args[0]) / 1000)
        elif word == "scan-still":
            # For two seconds the picture rests: its frame never steps.
            seen = set()
            end = time.time() + 2
            while time.time() < end:
                seen.add(w.scan())
                time.sleep(0.05)
            if seen != {"rest"}:
                self.fail(f"the picture showed {sorted(map(str, seen))}, not its frame at rest alone")
        elif word == "timers":
            running = w.timers()
            wanted = [] if args == ["none"] else args
            if running is not None and sorted(running) != sorted(wanted):
                self.fail(f"timers running: {running}, not {wanted}")
        elif word == "nothing-in-home":
            now = snapshot(self.home, with_folders=True)
            if now != self.home_before:
                changed = sorted(k for k in set(now) | set(self.home_before) if now.get(k) != self.home_before.get(k))
                self.fail(f"written in the home folder: {changed}")
        elif word == "nothing-in-start-folder":
            if os.listdir(self.elsewhere):
                self.fail(f"files written where Harimo was started: {os.listdir(self.elsewhere)}")
        else:
            raise ValueError(f"unknown step {word}")


def run_shared(jobs, arguments):
    """Runs the scenarios in `jobs` runs of this script at once, the Nth
    taking every Nth scenario; for win32 each run after the first in a Wine
    prefix of its own, made for it and ended after it."""
    kind = arguments[0]
    roots = [None] * jobs
    if kind == "win32":
        wine_run = os.path.abspath(arguments[2])
        base = sh(wine_run, "--root").stdout.strip()
        roots = [None] + [f"{base}-{job + 1}" for job in range(1, jobs)]
    runs = []
    for job, root in enumerate(roots):
        env = dict(os.environ)
        if root:
            env["HARIMO_WINE_ROOT"] = root
            made = subprocess.run([wine_run, "--setup"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if made.returncode != 0:
                print(f"FAIL: the Wine prefix of run {job + 1}: {made.stderr.strip()}", flush=True)
                return 1
        runs.append((subprocess.Popen([sys.executable, os.path.abspath(__file__), "--shard", f"{job}/{jobs}", *arguments],
                                      env=env), env))
    failed = False
    for process, env in runs:
        failed |= process.wait() != 0
        if "HARIMO_WINE_ROOT" in env:
            subprocess.run([wine_run, "--teardown"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shutil.rmtree(env["HARIMO_WINE_ROOT"], ignore_errors=True)
    return 1 if failed else 0


def main():
    shard, shards = 0, 1
    if sys.argv[1] == "--jobs":
        jobs = int(sys.argv[2])
        if jobs > 1:
            return run_shared(jobs, sys.argv[3:])
        del sys.argv[1:3]
    if sys.argv[1] == "--shard":
        shard, shards = map(int, sys.argv[2].split("/"))
        del sys.argv[1:3]
    kind = sys.argv[1]
    display = Display()
    try:
        if kind == "qt":
            harimo, probe, send_close, make_demo, fixture = map(os.path.abspath, sys.argv[2:7])
            only = sys.argv[7:]
            window, owner, root = QtWindow(harimo, probe, send_close), None, None
            work = tempfile.mkdtemp(prefix="harimo-scenarios.")
        else:
            build, wine_run, make_demo, fixture = map(os.path.abspath, sys.argv[2:6])
            only = sys.argv[6:]
            window = Win32Window(build, wine_run)
            owner = sh(wine_run, "--user").stdout.strip()
            root = sh(wine_run, "--root").stdout.strip()
            work = os.path.join(root, "scenarios")
            shutil.rmtree(work, ignore_errors=True)
            os.makedirs(work)
            os.chmod(work, 0o755)
        drive_c = os.path.join(root, "prefix", "drive_c") if kind == "win32" else None
        if kind == "win32":
            window.drive_c = drive_c
            window.work = work
        run = Run(window, kind, make_demo, fixture, work, owner, drive_c)
        passed = failed = skipped = 0
        for index, scenario in enumerate(read_scenarios(os.path.join(HERE, "scenarios.txt"))):
            if only and scenario["name"] not in only:
                continue
            if index % shards != shard:
                continue
            if scenario["only"] and scenario["only"] != kind:
                skipped += 1
                continue
            started = time.time()
            failures = run.run(scenario)
            print(f"{'FAIL' if failures else 'ok  '} {scenario['name']} ({time.time() - started:.0f} s)", flush=True)
            for failure in failures:
                print(f"     {failure}", flush=True)
            failed += bool(failures)
            passed += not failures
        if not os.environ.get("HARIMO_SCENARIOS_KEEP"):
            shutil.rmtree(work, ignore_errors=True)
        window.close()
        print(f"{passed} passed, {failed} failed, {skipped} skipped")
        return 1 if failed or not passed else 0
    finally:
        display.close()


if __name__ == "__main__":
    sys.exit(main())

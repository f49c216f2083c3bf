#!/usr/bin/python3
"""A Windows writer of settings.txt killed under Wine at any moment leaves the
old file or a complete new one, never part of one, and at most one temporary
file, which the next write removes; of the backups made before each write,
every complete one is whole, the newest holds the file the last write
replaced (or the one in place, when the kill fell between its backup and its
rename), and an incomplete one (its writer killed, its mark let go) is
removed by the next write.

    killed_writer.py WRITER.exe WINE_RUN FIXTURE

WRITER.exe is harimo_settings_writer (WriteSettingsFile, as Harimo.exe calls
it at "決定"), started through `wine-run --exec` so that the process started
here is the Windows program's own Unix process from the first moment, which
is killed with SIGKILL. Each kill falls at a random moment of the writer's
start (timed from the launch) or of its first twenty writes (timed from the
writer's word that it begins writing). After each, the test waits until the
prefix's wineserver has let go of everything of the killed process - its
connection pipes, its files and folders - before it looks at the folder: the
server finishes the requests the process had already sent it, a rename among
them, and only then closes its handles.

HARIMO_KILL_SEED=N repeats the random draws of an earlier run: which part
of the writer each kill aims at, and how far into it. Where a kill then
lands also depends on how fast Wine runs the writer at that moment.
"""
import os
import random
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

KILLS = 200
WRITES_AIMED_AT = 20  # the kills in a writer's writes fall within its first twenty
TEMPORARY_PREFIX = ".harimo-tmp-"  # src/platform/file_ops.h
BACKUPS = "Harimoのバックアップ"  # src/logic/backup.h
LIST = "harimo-backup.txt"
# A whole list of a backup of settings.txt: its place in the order of
# making, then the one file.
LIST_TEXT = re.compile(rb"Harimo backup 2\r\norder\t([1-9][0-9]*)\r\nfile\tsettings\.txt\r\n")

writer_exe, wine_run, fixture_path = sys.argv[1:4]
started = time.monotonic()
root = subprocess.check_output([wine_run, "--root"], text=True).strip()
user = subprocess.check_output([wine_run, "--user"], text=True).strip()
prefix = os.path.join(root, "prefix")

# The writer and Mivo's folder in a folder of their own, which the prefix's
# user owns: everything under it that the wineserver holds is the writer's.
work = tempfile.mkdtemp(prefix="killed-writer.", dir=os.path.join(root, "runs"))
folder = os.path.join(work, "mivo")
os.mkdir(folder)
writer = os.path.join(work, os.path.basename(writer_exe))
shutil.copy(writer_exe, writer)
for path in (work, folder, writer):
    shutil.chown(path, user)
os.chmod(work, 0o755)
windows_folder = "Z:" + folder.replace("/", "\\")

# The fixture is the file of the default answers; a write of the loop differs
# from it in the time stamp (the second line) and TimerInterval alone.
with open(fixture_path, "rb") as f:
    expected = f.read()[:-2].split(b"\r\n")
TIME_LINE = 1
VALUE_LINE = next(i for i, line in enumerate(expected) if line.startswith(b"TimerInterval = "))


def numbers_blanked(line):
    return re.sub(rb"[0-9]+", b"0", line)


def problem(content, first):
    """What is wrong with `content` as a file of the writer started with
    TimerInterval `first` (None: the default answers); None when nothing."""
    if not content.endswith(b"\r\n"):
        return "does not end with CR LF"
    lines = content[:-2].split(b"\r\n")
    if len(lines) != len(expected):
        return f"{len(lines)} lines, not {len(expected)}"
    for number, (line, want) in enumerate(zip(lines, expected)):
        if number == TIME_LINE:
            good = numbers_blanked(line) == numbers_blanked(want)
        elif number == VALUE_LINE and first is not None:
            value = re.fullmatch(rb"TimerInterval = ([0-9]+)", line)
            good = value is not None and int(value[1]) >= first
        else:
            good = line == want
        if not good:
            return f"line {number + 1} is {line!r}"
    return None


def read_settings():
    try:
        with open(os.path.join(folder, "settings.txt"), "rb") as f:
            return f.read()
    except FileNotFoundError:
        sys.exit("FAIL: settings.txt is gone")


def temporaries():
    """The names of the temporary files in Mivo's folder."""
    names = set(os.listdir(folder)) - {"settings.txt", BACKUPS}
    if strays := {n for n in names if not n.startswith(TEMPORARY_PREFIX)}:
        sys.exit(f"FAIL: files that are neither settings.txt nor temporary: {sorted(strays)}")
    return names


def backups():
    """The complete backups, newest first, and the number of incomplete ones
    (a folder without its list). A complete one's list is whole."""
    where = os.path.join(folder, BACKUPS)
    complete, incomplete = [], 0
    for name in os.listdir(where) if os.path.isdir(where) else []:
        if not re.fullmatch(r"\d{4}-\d\d-\d\d_\d{6}(_\d{2,})?", name):
            sys.exit(f"FAIL: a folder not of Harimo's naming among the backups: {name}")
        try:
            with open(os.path.join(where, name, LIST), "rb") as f:
                listed = f.read()
        except FileNotFoundError:
            incomplete += 1
            continue
        whole = LIST_TEXT.fullmatch(listed)
        if not whole:
            sys.exit(f"FAIL: backup {name} has a damaged list: {listed!r}")
        with open(os.path.join(where, name, "settings.txt"), "rb") as f:
            complete.append((name, f.read(), int(whole.group(1))))
    # The one made last first: by the order the lists give.
    complete.sort(key=lambda run: (run[2], run[0][:17], int(run[0][18:] or 1)), reverse=True)
    return [(name, kept) for name, kept, _ in complete], incomplete


def interval(content):
    found = re.search(rb"TimerInterval = ([0-9]+)\r\n", content)
    return int(found[1]) if found else None


def launch(*arguments, output=subprocess.PIPE):
    """The writer, its error output in a file: the first Wine program after
    the server's start starts Wine's own services, which keep the pipes
    they inherit open; its own output in `output`."""
    errors = tempfile.TemporaryFile()
    process = subprocess.Popen([wine_run, "--exec", writer, windows_folder, *arguments],
                               stdin=subprocess.DEVNULL, stdout=output, stderr=errors)
    process.errors = errors
    return process


def error_text(process):
    process.errors.seek(0)
    return process.errors.read().decode(errors="replace")


def links(pid):
    """Where the open files of process `pid` lead."""
    found = set()
    try:
        fds = os.listdir(f"/proc/{pid}/fd")
    except OSError:
        return found
    for fd in fds:
        try:
            found.add(os.readlink(f"/proc/{pid}/fd/{fd}"))
        except OSError:
            pass
    return found


def prefix_processes():
    """pid and argument list of each process of this prefix, as
    wine-run's kill_in_prefix finds them."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if b"WINEPREFIX=" + prefix.encode() not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                yield int(entry), f.read().split(b"\0")
        except OSError:
            pass


def run_once(*arguments):
    """A writer that runs to its end (one write, unless told otherwise):
    how long it took and what it printed."""
    begin = time.monotonic()
    with tempfile.TemporaryFile() as output:
        process = launch(*(arguments or ("once",)), output=output)
        if process.wait(timeout=60) != 0:
            sys.exit(f"FAIL: the writer {arguments} failed (status {process.returncode}): {error_text(process)}")
        output.seek(0)
        return time.monotonic() - begin, output.read()


# The first file, the writer's start, and a write's duration under Wine.
# The first writer after the server's start also starts Wine's services.
run_once()
start_time = statistics.median(run_once()[0] for _ in range(3))
write_time = float(run_once("time", "21")[1]) / 1e6
writes_span = WRITES_AIMED_AT * write_time
servers = [pid for pid, argv in prefix_processes() if os.path.basename(argv[0]).startswith(b"wineserver")]
if len(servers) != 1:
    sys.exit(f"FAIL: {len(servers)} wineservers run for {prefix}")
server = servers[0]

seed = int(os.environ.get("HARIMO_KILL_SEED") or random.SystemRandom().randrange(2**32))
chance = random.Random(seed)
print(f"seed {seed} (HARIMO_KILL_SEED={seed} repeats its draws); a write takes {write_time * 1e3:.2f} ms "
      f"(median of 21); a writer's start and one write {start_time * 1e3:.0f} ms", flush=True)


def fail(kill, why):
    sys.exit(f"FAIL after kill {kill} (seed {seed}): {why}")


kills = old_content = temporary_left = aimed_at_start = inside_backups = 0
previous = read_settings()
last_kept = backups()[0][0][1]
left_before = set()
starts = []  # from the launch to the writer's word, of the writers that said it


def start_estimate():
    return statistics.median(starts) if starts else start_time


release_time = 0.0
for kill in range(1, KILLS + 1):
    first = kill * 10**6
    # With equal chance a moment in the start, timed from the launch over
    # the starts seen so far, or in the first writes, timed from the
    # writer's word that it begins.
    at_start = chance.random() < 0.5
    moment = chance.uniform(0, start_estimate() if at_start else writes_span)
    launched = time.monotonic()
    process = launch("loop", str(first))
    if at_start:
        aimed_at_start += 1
        time.sleep(max(0.0, launched + moment - time.monotonic()))
    else:
        ready, _, _ = select.select([process.stdout], [], [], 30)
        if not ready or process.stdout.read(1) != b"1":
            process.kill()
            process.wait()
            fail(kill, f"the writer did not begin: {error_text(process)}")
        starts.append(time.monotonic() - launched)
        time.sleep(moment)
    held = {link for link in links(process.pid) if link.startswith("pipe:")}
    if not at_start:
        with open(f"/proc/{process.pid}/cmdline", "rb") as f:
            if f.read().split(b"\0")[0] != writer.encode():
                fail(kill, f"process {process.pid}, about to be killed, is not the writer")
    process.kill()
    process.wait(timeout=30)
    process.stdout.close()
    kills += 1
    if process.returncode != -signal.SIGKILL:
        fail(kill, f"the writer ended by itself (status {process.returncode}): {error_text(process)}")
    process.errors.close()
    if os.path.exists(f"/proc/{process.pid}"):
        fail(kill, f"process {process.pid} is still there")
    left = [pid for pid, argv in prefix_processes() if writer.encode() in argv[0]]
    if left:
        fail(kill, f"a writer runs on as process {left}")
    # Until the server has let go, a rename the writer asked for may yet
    # happen, and the next writer could not remove this one's file.
    ended = time.monotonic()
    while still := {link for link in links(server) if link in held or link == work or link.startswith(work + "/")}:
        if time.monotonic() > ended + 10:
            fail(kill, f"the wineserver still holds {sorted(still)}")
        time.sleep(0.001)
    release_time = max(release_time, time.monotonic() - ended)

    content = read_settings()
    if content == previous:
        old_content += 1
    elif why := problem(content, first):
        fail(kill, f"settings.txt is damaged: {why}")
    # A file left by an earlier kill stays until the next writer's first
    # write: only a new name counts as this kill's.
    names = temporaries()
    if len(names) > 1:
        fail(kill, f"{len(names)} temporary files: {sorted(names)}")
    temporary_left += bool(names - left_before)
    complete, incomplete = backups()
    for name, kept_file in complete:
        if problem(kept_file, 0):
            fail(kill, f"backup {name} is damaged: {problem(kept_file, 0)}")
    kept = complete[0][1]
    # The writer wrote `first`, then one more each time: the file the last
    # write replaced is the one before in that row, or for its first write
    # the file the round began with; nothing replaced: the backup before.
    if content == previous:
        replaced = last_kept
    elif interval(content) == first:
        replaced = previous
    else:
        replaced = None
    if kept != content and (kept != replaced if replaced is not None else interval(kept) != interval(content) - 1):
        fail(kill, f"the newest backup holds TimerInterval {interval(kept)}, the file in place {interval(content)}")
    inside_backups += incomplete > 0
    previous, left_before, last_kept = content, names, kept

# The next write, to its end: the file of the default answers, and no
# temporary file left.
run_once()
if why := problem(read_settings(), None):
    sys.exit(f"FAIL: the next write's settings.txt: {why}")
if temporaries():
    sys.exit("FAIL: the next write left the temporary file")
complete, incomplete = backups()
if incomplete or len(complete) != 20:
    sys.exit(f"FAIL: after the next write {len(complete)} complete and {incomplete} incomplete backups, not 20 and 0")
for base, _, files in os.walk(os.path.join(folder, BACKUPS)):
    if stray := [n for n in files if n.startswith(TEMPORARY_PREFIX)]:
        sys.exit(f"FAIL: temporary files left in {base}: {stray}")
shutil.rmtree(work)

print(f"{kills} kills ({aimed_at_start} aimed at the start, {kills - aimed_at_start} at the writes): "
      f"{old_content} left the old content, {kills - old_content} a new one, "
      f"{temporary_left} a temporary file, {inside_backups} an incomplete backup; a writer's start {start_estimate() * 1e3:.0f} ms (median), "
      f"the wineserver let go of a killed writer within {release_time * 1e3:.0f} ms; {time.monotonic() - started:.1f} s")
failures = []
if old_content == 0:
    failures.append("no kill came before a completed write")
if kills - old_content == 0:
    failures.append("no kill came after a completed write")
if temporary_left == 0:
    failures.append("no kill landed inside a write")
if inside_backups == 0:
    failures.append("no kill landed inside a backup")
for failure in failures:
    print(f"FAIL (seed {seed}): {failure}")
sys.exit(1 if failures else 0)

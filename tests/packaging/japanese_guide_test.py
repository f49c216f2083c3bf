#!/usr/bin/python3
"""The Japanese guides against the program they describe: every option and
argument that the program's own --help lists is described in README.ja.md's
table of the command line and in the readme text's section of it, so that an
option added to the help without its description here fails; the text names
the version the program prints and the day of CHANGELOG.md's newest release,
and is UTF-8 with a byte-order mark and CR LF line ends throughout; and the
guide's links and pictures are there.

    japanese_guide_test.py SOURCE_DIR TEXT -- HARIMO [ARGUMENT...]

HARIMO is the program with what runs it (tests/windows/wine-run Harimo.exe
for the Windows build, whose help lists its own option too).
"""
import os
import re
import subprocess
import sys

failures = []


def fail(what):
    failures.append(what)
    print(f"FAIL: {what}")


def run(command, *arguments):
    environment = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    done = subprocess.run([*command, *arguments], capture_output=True, env=environment, timeout=120)
    return done.returncode, done.stdout.decode("utf-8", "replace").replace("\r\n", "\n")


def help_entries(help_text):
    """{form: description} for each option and argument of the help: in its
    sections "Options:" and "Arguments:", a line indented by two blanks names
    one or more forms ("-h, --help"), its description after two blanks or on
    the lines below, indented further."""
    entries, forms, section = {}, None, None
    for line in help_text.splitlines():
        if re.match(r"^[A-Z][a-z]*:$", line):
            section, forms = line, None
            continue
        if section not in ("Options:", "Arguments:"):
            continue
        named = re.match(r"^  (\S.*?)(?:  +(\S.*))?$", line)
        if named:
            forms = named.group(1).split(", ")
            for form in forms:
                entries[form] = named.group(2) or ""
        elif forms and line.strip():
            for form in forms:
                entries[form] = (entries[form] + " " + line.strip()).strip()
    return entries


def guide_table(markdown):
    """{form: description} from the rows of README.ja.md's table under
    「コマンドライン」: each `form` in the first cell, the second cell."""
    section = re.search(r"^## コマンドライン$(.*?)(?=^## |\Z)", markdown, re.M | re.S)
    table = {}
    for row in re.findall(r"^\|(.*)\|$", section.group(1) if section else "", re.M):
        cells = [cell.strip() for cell in row.split("|")]
        if len(cells) >= 2:
            for form in re.findall(r"`([^`]+)`", cells[0]):
                table[form] = cells[1]
    return table


def text_entries(text):
    """{form: description} from the text's section 「■ コマンドライン」: a
    line indented by one full-width blank names forms, joined by 「、」, and
    the lines below indented by three are its description."""
    section = re.search(r"^■ コマンドライン$(.*?)(?=^■ |\Z)", text, re.M | re.S)
    entries, forms = {}, None
    for line in (section.group(1) if section else "").splitlines():
        if re.match(r"^　[^　]", line):
            forms = line[1:].split("、")
            for form in forms:
                entries[form] = ""
        elif forms and line.startswith("　　　") and line.strip("　 "):
            for form in forms:
                entries[form] += line.strip("　 ")
        else:
            forms = None
    return entries


def described(description):
    """A description in Japanese, not an empty cell or a placeholder."""
    return re.search(r"[\u3040-\u30ff\u4e00-\u9fff]", description or "") is not None


def github_anchor(heading):
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def main(source, text_path, harimo):
    with open(os.path.join(source, "README.ja.md"), encoding="utf-8") as guide_file:
        guide = guide_file.read()
    with open(os.path.join(source, "README.md"), encoding="utf-8") as english_file:
        english = english_file.read()
    with open(os.path.join(source, "CHANGELOG.md"), encoding="utf-8") as changelog_file:
        changelog = changelog_file.read()
    with open(text_path, "rb") as text_file:
        raw = text_file.read()

    status, help_text = run(harimo, "--help")
    entries = help_entries(help_text)
    if status != 0 or "--help" not in entries or "--version" not in entries:
        fail(f"--help (status {status}) lists no --help and --version as options: {help_text!r}")
    # The help's own list, each with its description there too.
    for form, description in entries.items():
        if not described(description):
            fail(f"--help gives {form} no description")

    # Bytes as Notepad reads them on every Windows Harimo runs on.
    if not raw.startswith(b"\xef\xbb\xbf"):
        fail("the text does not begin with a UTF-8 byte-order mark")
    if re.search(rb"(?<!\r)\n|\r(?!\n)", raw):
        fail("the text has a line end other than CR LF")
    if not raw.endswith(b"\r\n"):
        fail("the text's last line has no line end")
    try:
        text = raw[3:].decode("utf-8").replace("\r\n", "\n")
    except UnicodeDecodeError as error:
        fail(f"the text is not UTF-8: {error}")
        text = ""
    left = re.findall(r"@[A-Z_]+@", text)
    if left:
        fail(f"the text still holds {left}")

    # Every form the help lists, described in both guides.
    table, listed = guide_table(guide), text_entries(text)
    if not table:
        fail("README.ja.md has no table of options under 「## コマンドライン」")
    if not listed:
        fail("the text has no options under 「■ コマンドライン」")
    for form in entries:
        if not described(table.get(form)):
            fail(f"README.ja.md does not describe {form} in its table of the command line")
        if not described(listed.get(form)):
            fail(f"the text does not describe {form} under 「■ コマンドライン」")

    # The version the program prints, and the day of the newest release.
    status, version_text = run(harimo, "--version")
    version = re.fullmatch(r"Harimo (\S+)\n", version_text)
    if status != 0 or not version:
        fail(f"--version (status {status}): {version_text!r}")
    title = re.search(r"^　Harimo (\S+)（(\d+)年(\d+)月(\d+)日）$", text, re.M)
    release = re.search(r"^## \[[0-9][^]]*\] - (\d+)-(\d+)-(\d+)$", changelog, re.M)
    if not title:
        fail("the text has no title line 「Harimo VERSION（YYYY年M月D日）」")
    elif version and title.group(1) != version.group(1):
        fail(f"the text names version {title.group(1)}, the program {version.group(1)}")
    if title and release and [int(part) for part in title.groups()[1:]] != [int(part) for part in release.groups()]:
        fail(f"the text is dated {title.groups()[1:]}, CHANGELOG.md's newest release {release.groups()}")
    for named in re.findall(r"Harimo-([^-\s]+)-setup\.exe", text):
        if version and named != version.group(1):
            fail(f"the text names the installer of version {named}")

    # Each guide leads to the other from its first lines; what it shows is there.
    if "(README.ja.md)" not in "\n".join(english.splitlines()[:5]):
        fail("README.md's first lines do not link README.ja.md")
    if "(README.md)" not in "\n".join(guide.splitlines()[:5]):
        fail("README.ja.md's first lines do not link README.md")
    anchors = {github_anchor(heading) for heading in re.findall(r"^#+ (.*)$", guide, re.M)}
    for target in re.findall(r"\]\(([^)\s]+)\)", guide):
        if target.startswith("#"):
            if target[1:] not in anchors:
                fail(f"README.ja.md links #{target[1:]}, which no heading of it is")
        elif "://" not in target and not os.path.exists(os.path.join(source, target.split("#")[0])):
            fail(f"README.ja.md links {target}, which is not there")

    print(f"{len(entries)} forms of the help: {', '.join(entries)}")
    print(f"japanese guide: {'0 failed' if not failures else f'{len(failures)} failed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit("usage: japanese_guide_test.py SOURCE_DIR TEXT -- HARIMO [ARGUMENT...]")
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[4:]))

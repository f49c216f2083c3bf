#!/usr/bin/env python3
"""Makes the Japanese readme text shipped for Windows from its template: the
version is the one CMake builds, the date and the list of releases are
CHANGELOG.md's, so that none of them is typed a second time. The text is
UTF-8 with a byte-order mark and CR LF line ends, as Notepad on every
Windows Harimo runs on reads it: without the mark, Notepad before Windows 10
version 1903 may take it for code page 932, and before version 1809 it shows
LF alone as no line end at all.
  make-readme.py TEMPLATE CHANGELOG VERSION OUT
In the template, @VERSION@ is VERSION, @DATE@ the newest release's day and
@RELEASES@ one line for each release, newest first.
"""
import os
import re
import sys

RELEASE = re.compile(r"^## \[([0-9][^]]*)\] - ([0-9]{4})-([0-9]{2})-([0-9]{2})$")


def japanese_date(year, month, day):
    return f"{int(year)}年{int(month)}月{int(day)}日"


def main(template_path, changelog_path, version, out):
    with open(changelog_path, encoding="utf-8") as changelog:
        releases = [match.groups() for match in map(RELEASE.match, changelog.read().splitlines()) if match]
    if not releases:
        sys.exit(f"make-readme.py: {changelog_path} names no release (## [x.y] - YYYY-MM-DD)")
    with open(template_path, encoding="utf-8") as template:
        text = template.read()
    newest = releases[0]
    history = "\n".join(f"　Harimo {name}　{japanese_date(*day)}" for name, *day in releases)
    text = (text.replace("@VERSION@", version).replace("@DATE@", japanese_date(*newest[1:]))
            .replace("@RELEASES@", history))
    left = re.findall(r"@[A-Z_]+@", text)
    if left:
        sys.exit(f"make-readme.py: {template_path} has {', '.join(left)}, which it does not know")
    # Written whole under another name first: a build stopped half-way never
    # leaves half a text for the zip or the installer.
    partial = out + ".part"
    with open(partial, "wb") as written:
        written.write(b"\xef\xbb\xbf" + text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8"))
    os.replace(partial, out)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: make-readme.py TEMPLATE CHANGELOG VERSION OUT")
    main(*sys.argv[1:])

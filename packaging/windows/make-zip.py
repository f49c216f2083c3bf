#!/usr/bin/env python3
"""Packs files, by their names alone, into a zip that is the same bytes for
the same files wherever and whenever it is made.

Every entry is dated SOURCE_DATE_EPOCH when that is set (a release sets it to
its last commit's time), else its file's own time, in UTC: a zip's dates are
local times, so the packer's time zone would otherwise go into it. Entries
keep the given order and carry no extra fields (a Unix packer adds access and
change times and the owner's user and group ids there), and their mode is
0755 or 0644 as the file is executable or not, whatever the umask was.
An entry is named as its file, or as given by --as NAME before the file.
  make-zip.py OUT.zip [--as NAME] FILE...
"""
import os
import stat
import sys
import time
import zipfile


def main(out, files):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    partial = out + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for name, path in files:
            status = os.stat(path)
            seconds = int(epoch) if epoch else int(status.st_mtime)
            entry = zipfile.ZipInfo(name, time.gmtime(seconds)[:6])
            entry.create_system = 3  # Unix, whose mode bits follow
            mode = 0o755 if status.st_mode & stat.S_IXUSR else 0o644
            entry.external_attr = (stat.S_IFREG | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(entry, data.read(), compresslevel=9)
    os.replace(partial, out)


def named_files(arguments):
    """(entry name, path) for each FILE, named by --as NAME before it."""
    files, name = [], None
    arguments = iter(arguments)
    for argument in arguments:
        if argument == "--as":
            name = next(arguments, None)
            if not name:
                sys.exit("make-zip.py: --as needs a name")
            continue
        files.append((name or os.path.basename(argument), argument))
        name = None
    if not files or name:
        sys.exit("usage: make-zip.py OUT.zip [--as NAME] FILE...")
    return files


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: make-zip.py OUT.zip [--as NAME] FILE...")
    main(sys.argv[1], named_files(sys.argv[2:]))

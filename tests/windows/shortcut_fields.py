#!/usr/bin/python3
"""Prints what a Windows shortcut (.lnk, the Shell Link format) starts: its
target, working folder and arguments, one "name<TAB>value" line each, and
the arguments as a program of the Microsoft C runtime reads them (argv),
one after the other, separated by tabs (which no Windows path holds).

    shortcut_fields.py FILE.lnk
"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON, IS_UNICODE = (
    1 << bit for bit in range(8))


def c_runtime_arguments(line):
    """argv[1:] from a command line's arguments, by the C runtime's rules:
    backslashes are literal unless a quote follows them; then each pair is
    one backslash, and an odd one left makes the quote literal; a quote
    otherwise opens or closes quoting ("" within quotes is one quote)."""
    arguments, current, quoted, started, at = [], "", False, False, 0
    while at < len(line):
        char = line[at]
        if char == "\\":
            count = len(line[at:]) - len(line[at:].lstrip("\\"))
            at += count
            if line[at:at + 1] == '"':
                current += "\\" * (count // 2)
                if count % 2:
                    current += '"'
                    at += 1
            else:
                current += "\\" * count
            started = True
        elif char == '"':
            if quoted and line[at + 1:at + 2] == '"':
                current += '"'
                at += 1
            else:
                quoted = not quoted
            started = True
            at += 1
        elif char in " \t" and not quoted:
            if started:
                arguments.append(current)
            current, started = "", False
            at += 1
        else:
            current += char
            started = True
            at += 1
    if started:
        arguments.append(current)
    return arguments


data = open(sys.argv[1], "rb").read()


def utf16_until_nul(offset):
    end = offset
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[offset:end].decode("utf-16-le")


if struct.unpack_from("<I", data)[0] != 0x4C:
    sys.exit("not a shortcut")
flags = struct.unpack_from("<I", data, 20)[0]
at = 0x4C
if flags & HAS_ID_LIST:
    at += 2 + struct.unpack_from("<H", data, at)[0]
target = ""
if flags & HAS_LINK_INFO:
    size, header_size, _, _, base_offset = struct.unpack_from("<5I", data, at)
    if header_size >= 0x24:  # the base path in UTF-16 too
        target = utf16_until_nul(at + struct.unpack_from("<I", data, at + 28)[0])
    else:
        target = data[at + base_offset:data.index(b"\0", at + base_offset)].decode("cp932")
    at += size
strings = {}
for name, flag in (("name", HAS_NAME), ("relative", HAS_RELATIVE_PATH), ("workdir", HAS_WORKING_DIR),
                   ("arguments", HAS_ARGUMENTS), ("icon", HAS_ICON)):
    if flags & flag:
        count = struct.unpack_from("<H", data, at)[0]
        at += 2
        width = 2 if flags & IS_UNICODE else 1
        # Wine counts the terminating zero too.
        strings[name] = data[at:at + count * width].decode("utf-16-le" if width == 2 else "cp932").rstrip("\0")
        at += count * width
print(f"target\t{target}")
print(f"workdir\t{strings.get('workdir', '')}")
print(f"arguments\t{strings.get('arguments', '')}")
print("argv\t" + "\t".join(c_runtime_arguments(strings.get("arguments", ""))))

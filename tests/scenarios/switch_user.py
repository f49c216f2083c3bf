#!/usr/bin/env python3
"""A simulated switch user for TabSheet6's reaction test: watches the side
picture's pixels on the X screen, as a person watches the screen, and
presses the switch through XTEST, as a real keyboard would.

    switch_user.py X Y W H react MS COUNT   press MS ms after each lit row is
                                            seen, COUNT times
    switch_user.py X Y W H early COUNT      press COUNT times while no row is
                                            lit, about a second apart
    switch_user.py X Y W H miss COUNT       let COUNT lit rows go by

X Y W H: the screen's rectangle to watch (the window's client area). A lit
row is the marked key's colour (form/scan_frames.h, kMarkedKeyColour),
which the picture shows nowhere else while the test runs. For `react` each
line printed is the time from the moment the row was seen to the press, and
the time the row was seen after the pixels were last read without it (how
late it can have been seen), in milliseconds.

libX11 and libXtst are reached through ctypes: nothing to build."""

import ctypes
import ctypes.util
import sys
import time

MARKED_KEY_COLOUR = 0xFCC896  # kMarkedKeyColour
SWITCH_KEYSYM = b"space"
HELD = 0.08  # seconds a press is held
GIVE_UP = 30  # seconds without the picture changing as expected


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def load(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


x11 = load("X11", "libX11.so.6")
xtst = load("Xtst", "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

ALL_PLANES, Z_PIXMAP = ~0 & 0xFFFFFFFFFFFFFFFF, 2


class Screen:
    def __init__(self, x, y, w, h):
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("switch_user: no X display")
        self.root = x11.XDefaultRootWindow(self.display)
        self.area = (x, y, w, h)
        self.key = x11.XKeysymToKeycode(self.display, x11.XStringToKeysym(SWITCH_KEYSYM))
        c = MARKED_KEY_COLOUR
        self.pixel = bytes((c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF))  # a 32-bit pixel's bytes, least first

    def lit(self):
        """Whether a row is lit: a pixel of the marked key's colour."""
        image = x11.XGetImage(self.display, self.root, *self.area, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("switch_user: the screen could not be read")
        im = image.contents
        if im.bits_per_pixel != 32:
            sys.exit(f"switch_user: a screen of {im.bits_per_pixel} bits a pixel")
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        x11.XFree(im.data)
        x11.XFree(image)
        at = data.find(self.pixel)
        while at >= 0 and at % 4:
            at = data.find(self.pixel, at + 1)
        return at >= 0

    def wait(self, lit):
        """Until the picture is lit (or not); the moment it was seen so, and
        the time since it was last seen otherwise."""
        end = time.monotonic() + GIVE_UP
        before = time.monotonic()
        while time.monotonic() < end:
            if self.lit() == lit:
                now = time.monotonic()
                return now, now - before
            before = time.monotonic()
        sys.exit(f"switch_user: the picture was never {'lit' if lit else 'dark'}")

    def press(self):
        xtst.XTestFakeKeyEvent(self.display, self.key, 1, 0)
        x11.XFlush(self.display)
        time.sleep(HELD)
        xtst.XTestFakeKeyEvent(self.display, self.key, 0, 0)
        x11.XFlush(self.display)


def until(moment):
    """Sleeps until `moment` (time.monotonic), the last milliseconds awake."""
    while (left := moment - time.monotonic()) > 0.002:
        time.sleep(left - 0.002)
    while time.monotonic() < moment:
        pass


def main(argv):
    x, y, w, h = map(int, argv[:4])
    mode, args = argv[4], argv[5:]
    screen = Screen(x, y, w, h)
    screen.wait(False)
    if mode == "react":
        delay, count = float(args[0]) / 1000, int(args[1])
        for _ in range(count):
            seen, late = screen.wait(True)
            until(seen + delay)
            pressed = time.monotonic()
            screen.press()
            print(f"{(pressed - seen) * 1000:.1f} {late * 1000:.1f}", flush=True)
            screen.wait(False)
    elif mode == "early":
        for n in range(int(args[0])):
            # The first wait is 1.5 s at least from the click that started the
            # test, each next from the press before.
            time.sleep(0.3 if n == 0 else 0.9)
            if screen.lit():
                sys.exit("switch_user: the row lit before the early press")
            screen.press()
    elif mode == "miss":
        for _ in range(int(args[0])):
            screen.wait(True)
            screen.wait(False)
    else:
        sys.exit(f"switch_user: no mode {mode}")


if __name__ == "__main__":
    main(sys.argv[1:])

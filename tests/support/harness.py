"""Runs the built game in a real window on an X server of its own: the harness of the
window tests (tests/window) and of the tools that play the game (tools/soak.py) or
need a display for it (tools/fuzz_assets.py).

Each test script starts its own Xvfb: the game reads the keyboard as the server's
global key state, so two tests on one server would press each other's keys, while
scripts on servers of their own can run side by side. Keys are pressed through the
XTEST extension; the screen is read by Pillow straight from the server; the frames the
game shows are counted through the DAMAGE extension, so that a test waits for the game
rather than for a guessed time; and the window is closed the way a window manager asks
a client to close: a WM_DELETE_WINDOW message, sent through libX11.
"""

import array
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

try:
    from PIL import Image, ImageChops, ImageGrab, features
except ImportError:
    # Another python3 came first on PATH (pyenv, a venv): the tools that use the
    # harness run again on Debian's, which has python3-pil.
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and \
            os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    raise

TITLE = "The Tesmar - Orvelle | TEAM DRENN "
WINDOW_SIZE = (600, 337)
SCREEN_SIZE = (1024, 768)

# Set by main() from the command line: the game binary under test.
BINARY = None

# The game takes Space, X, Enter and the menu's arrows once, then no debounced key for
# this long (s, on its own clock, also right after start-up).
KEY_DELAY = 0.19

# The longest a tap holds its key. A tap lets go once the game has read the key, two
# frames after it went down: a median of 11 ms on this machine busy with other builds,
# 53 ms (a tenth over 120 ms) with three window tests beside them. A frame can stall for
# longer, and a key still down once the key delay has run out since the frame that took
# it counts twice; so a tap lets go after 150 ms whatever the frames, which waits out a
# stall of more than the slowest two frames measured and leaves 40 ms for this process
# being late to let go. (A fixed hold of 80 ms lost a tap with two tests beside it.)
TAP_SECONDS = 0.15

# A silent audio device; and Mesa's software renderer on one thread, since by default it
# keeps every core busy at the game's unlimited frame rate and leaves the test too little
# time to take its screenshots.
QUIET_GAME = {"ALSOFT_DRIVERS": "null", "LP_NUM_THREADS": "1"}


def wait_until(check, timeout, interval=0.05):
    """Calls check until it returns something true; returns that, or the last false
    answer once the time is up."""
    deadline = time.monotonic() + timeout
    while True:
        result = check()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(interval)


class XServer:
    """A private Xvfb on a display number it picks itself (-displayfd).

    By default it keeps running when its last client leaves (-noreset); with
    resets=True it resets then, as a server started for one program does. fbdir names a
    folder where the server keeps its screen as a file, to be read without being a
    client (see Framebuffer). depth and options change what kind of server it is."""

    def __init__(self, depth=24, options=(), resets=False, fbdir=None):
        read_end, write_end = os.pipe()
        command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                   "%dx%dx%d" % (SCREEN_SIZE + (depth,)), "-nolisten", "tcp", *options]
        if not resets:
            command.append("-noreset")
        if fbdir:
            command += ["-fbdir", fbdir]
        self.fbdir = fbdir
        self.keyboard = None
        # The debounce clock is the game's, the keyboard the server's: the earliest
        # moment a debounced key surely counts again, whichever game it goes to.
        self.keys_count_from = 0.0
        self.process = subprocess.Popen(
            command, pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.close()
                raise RuntimeError("Xvfb did not report a display number")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("XAUTHORITY", None)  # this server takes local clients without a cookie
        env.update(extra)
        return env

    def run(self, *command):
        result = subprocess.run(command, env=self.env(), capture_output=True, text=True,
                                timeout=30)
        if result.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(command), result.stderr))
        return result.stdout

    def key_down(self, key):
        """Presses a key, named by its keysym ("space", "Return", "x", "Left"): it is down
        on the server when this returns."""
        self._fake_key(key, True)

    def key_up(self, key):
        self._fake_key(key, False)

    def hold(self, key, seconds):
        """Holds the key for the given time: a drive. A press is a Game's tap."""
        self.key_down(key)
        try:
            time.sleep(seconds)
        finally:
            self.key_up(key)

    def _fake_key(self, key, down):
        # One connection for every key, kept open: a process started per key (xdotool)
        # came late by tens of ms on a busy machine, and a tap's release must not.
        if self.keyboard is None:
            self.keyboard = Keyboard(self.display)
        self.keyboard.send(key, down)

    def window_names(self, window):
        """WM_NAME and _NET_WM_NAME of a window, as xprop shows them."""
        output = self.run("xprop", "-id", str(window), "WM_NAME", "_NET_WM_NAME")
        names = {}
        for line in output.splitlines():
            match = re.match(r'(\w+)\([\w_]+\) = "(.*)"$', line)
            if match:
                names[match.group(1)] = match.group(2)
        return names

    def geometry(self, window):
        """(x, y, width, height) of the window on the root, from xwininfo."""
        output = self.run("xwininfo", "-id", str(window))
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", output).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def screenshot(self, path=None, region=None):
        """The root window, cut to region (x, y, width, height) if given; kept as a PNG at
        path if given."""
        box = (region[0], region[1], region[0] + region[2], region[1] + region[3]) \
            if region else None
        picture = Picture(ImageGrab.grab(bbox=box, xdisplay=self.display))
        if path:
            picture.save(path)
        return picture

    def close_window(self, window):
        send_close_request(self.display, window)

    def focus(self, window):
        """Gives the window the keyboard focus, as a window manager does with a window that
        opens; 0 takes it away from every window."""
        set_input_focus(self.display, window)

    def close(self):
        if self.keyboard:
            self.keyboard.close()
            self.keyboard = None
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Game:
    """The game binary running on an XServer, from the given working directory. Once made,
    its window is open, has the keyboard focus (unless focus=False) and has shown a
    frame: the game reads its keys."""

    def __init__(self, server, cwd, binary=None, focus=True, stderr=None, command=None,
                 window_timeout=30, **settings):
        """settings are environment variables for the game; None unsets one. command
        replaces the binary (the Windows build runs as ["wine", "tesmar.exe"])."""
        self.server = server
        self.log = tempfile.NamedTemporaryFile(prefix="tesmar-stderr-", suffix=".txt")
        self.frames = None
        # A game of an earlier test may still be open on the server (one that failed
        # before its close): this game's window is the one that was not there before.
        earlier = set(self._game_windows())
        settings = dict(QUIET_GAME, **settings)
        env = server.env(**{name: value for name, value in settings.items() if value is not None})
        for name, value in settings.items():
            if value is None:
                env.pop(name, None)
        self.process = subprocess.Popen(
            command or [binary or BINARY], cwd=cwd, env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self.log if stderr is None else stderr)
        try:
            self.window = self._find_window(earlier, window_timeout)
            # The game starts its key clock before it opens the window.
            server.keys_count_from = max(server.keys_count_from,
                                         time.monotonic() + KEY_DELAY)
            self.frames = FrameCounter(server.display, self.window)
            self.geometry = server.geometry(self.window)
            if focus:
                server.focus(self.window)
            self.wait_for_frames(2)
        except BaseException:
            self.stop()
            raise

    def _game_windows(self):
        found = subprocess.run(["xdotool", "search", "--name", "^The Tesmar - Orvelle"],
                               env=self.server.env(), capture_output=True, text=True)
        return [int(window) for window in found.stdout.split()]

    def _find_window(self, earlier, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("the game ended before its window showed (exit code %d):\n%s"
                                     % (self.process.returncode, self.stderr()))
            windows = [window for window in self._game_windows() if window not in earlier]
            if windows:
                return windows[0]
            time.sleep(0.05)
        raise AssertionError("no game window after %d s" % timeout)

    def running(self):
        return self.process.poll() is None

    def tap(self, key):
        """One press of a key that the game takes once. It lets go two frames after the
        key went down, when the second frame, which began after the first was shown, has
        read it; or after TAP_SECONDS, whichever comes first. The game loses a debounced
        key pressed within the key delay of the last press it took, which it read before
        the last tap let go, or of its start, which came before its window showed: a tap
        that would come sooner first lets that time run out."""
        server = self.server
        early = server.keys_count_from - time.monotonic()
        if early > 0:
            time.sleep(early)
        server.key_down(key)
        try:
            self.frames.wait(2, TAP_SECONDS)
        finally:
            server.key_up(key)
        server.keys_count_from = time.monotonic() + KEY_DELAY

    def wait_for_frames(self, count=2, timeout=30):
        """Waits until the window has been drawn count more times. The second of two
        frames began after the first was shown, so it has read every event and key sent
        before the call: its picture is the game's answer to them."""
        if not self.frames.wait(count, timeout):
            if not self.running():
                raise AssertionError("the game ended (exit code %d):\n%s"
                                     % (self.process.returncode, self.stderr()[-2000:]))
            raise AssertionError("the game drew no frame for %d s" % timeout)

    def screenshot(self, path=None):
        """The window's picture, cut from a screenshot of the whole screen."""
        return self.server.screenshot(path, self.geometry)

    def wait_for_picture(self, path, condition, timeout=15):
        """Screenshots until condition(picture) holds or the time is up; the last one,
        kept at path."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            if condition(shot) or time.monotonic() > deadline:
                shot.save(path)
                return shot
            time.sleep(0.05)

    def close(self, timeout=15):
        """Asks the window to close; returns the exit code."""
        self.server.close_window(self.window)
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the game did not end within %d s of the close request" % timeout)

    def stderr(self):
        with open(self.log.name, errors="replace") as log:
            return log.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process.stderr:
            self.process.stderr.close()
        if self.frames:
            self.frames.close()
            self.frames = None
        self.log.close()


class Recording:
    """The WAV file the wave writer appends to while the game runs. Its header gets its
    sizes only when the device closes, so the samples run to the end of the file."""

    def __init__(self, path):
        self.path = path
        self.layout = None

    def _read_layout(self):
        with open(self.path, "rb") as wav:
            head = wav.read(4096)
        if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
            raise AssertionError("not a WAV recording: %r" % head[:12])
        at = 12
        tag = channels = bits = None
        while at + 8 <= len(head):
            kind, size = head[at:at + 4], struct.unpack("<I", head[at + 4:at + 8])[0]
            if kind == b"fmt ":
                tag, channels, _, _, _, bits = struct.unpack("<HHIIHH", head[at + 8:at + 24])
                if tag == 0xFFFE:  # extensible: the real format opens the sub-format GUID
                    tag = struct.unpack("<H", head[at + 32:at + 34])[0]
            elif kind == b"data":
                return at + 8, tag, channels, bits
            at += 8 + size
        raise AssertionError("no data chunk in the recording's header")

    def bytes(self):
        """Bytes of samples written so far."""
        if not os.path.exists(self.path):
            return 0
        if self.layout is None:
            self.layout = self._read_layout()
        return max(0, os.path.getsize(self.path) - self.layout[0])

    def loudest(self, start, end):
        """The loudest sample between two byte counts, as a share of full scale."""
        offset, tag, _, bits = self.layout
        width = bits // 8
        start -= start % width
        end -= end % width
        with open(self.path, "rb") as wav:
            wav.seek(offset + start)
            data = wav.read(end - start)
        data = data[:len(data) - len(data) % width]
        if tag == 3 and bits == 32:
            samples, scale = array.array("f"), 1.0
        elif tag == 1 and bits == 16:
            samples, scale = array.array("h"), 32768.0
        elif tag == 1 and bits == 32:
            samples, scale = array.array("i"), 2147483648.0
        elif tag == 1 and bits == 8:
            return max((abs(b - 128) / 128.0 for b in data), default=0.0)
        else:
            raise AssertionError("unexpected sample format %d with %d bits" % (tag, bits))
        samples.frombytes(data)
        return max((abs(s) / scale for s in samples), default=0.0)


class Picture:
    """Pixels of a screenshot or an image file (a path), as 8-bit RGBA."""

    def __init__(self, source):
        image = source if isinstance(source, Image.Image) else Image.open(source)
        self.image = image.convert("RGBA")
        self.width, self.height = self.image.size
        self.rgba = self.image.tobytes()

    def save(self, path):
        # Screenshots are many and are looked at now and then: speed over size.
        self.image.save(path, compress_level=1)

    def pixel(self, x, y):
        at = 4 * (y * self.width + x)
        return tuple(self.rgba[at:at + 3])

    def alpha(self, x, y):
        return self.rgba[4 * (y * self.width + x) + 3]

    def bounds(self, colour, region=None):
        """(left, top, right, bottom) of the pixels of exactly this colour, within region
        (left, top, right, bottom) if given, or None: counted by Pillow, fast enough to
        ask of every screenshot while waiting."""
        image = self.image.crop((region[0], region[1], region[2] + 1, region[3] + 1)) \
            if region else self.image
        bands = [band.point(lambda value, wanted=wanted: 255 if value == wanted else 0)
                 for band, wanted in zip(image.split(), colour)]
        box = ImageChops.multiply(ImageChops.multiply(bands[0], bands[1]), bands[2]).getbbox()
        if box is None:
            return None
        left, top = (region[0], region[1]) if region else (0, 0)
        return box[0] + left, box[1] + top, box[2] - 1 + left, box[3] - 1 + top

    def run_length(self, x, y, colour):
        """How many pixels from (x, y) to the right have exactly this colour."""
        length = 0
        while x + length < self.width and self.pixel(x + length, y) == colour:
            length += 1
        return length


class Framebuffer:
    """The screen of an XServer started with fbdir, read from the file the server keeps it
    in (XWD format): a picture taken without connecting to the server."""

    def __init__(self, server):
        with open(os.path.join(server.fbdir, "Xvfb_screen0"), "rb") as screen:
            data = screen.read()
        for order in (">", "<"):
            fields = struct.unpack(order + "25I", data[:100])
            if fields[1] == 7:  # the XWD file version
                break
        else:
            raise RuntimeError("not an XWD screen file")
        header_size, bits_per_pixel, self.stride = fields[0], fields[11], fields[12]
        if bits_per_pixel != 32:
            raise RuntimeError("the screen has %d bits per pixel" % bits_per_pixel)
        self.width, self.height = fields[4], fields[5]
        colours = fields[19]
        self.pixels = data[header_size + 12 * colours:]

    def pixel(self, x, y):
        at = y * self.stride + 4 * x
        blue, green, red = self.pixels[at:at + 3]  # least significant byte first
        return (red, green, blue)

    def share_drawn(self):
        """Share of the screen, every 8th pixel each way, that is not black."""
        points = [(x, y) for y in range(0, self.height, 8) for x in range(0, self.width, 8)]
        return sum(self.pixel(x, y) != (0, 0, 0) for x, y in points) / len(points)


RED = (255, 0, 0)
# The oxygen bar's colours, low to high: made by the game, whatever the art.
OXYGEN_COLOURS = (RED, (255, 255, 0), (0, 255, 0))


def shows_stat_bars(shot):
    """The planet view's mark at the start, whatever the art: the radiation bar, red and
    74 px wide (0.82 of 90) at (100, 48)."""
    return shot.run_length(100, 58, RED) == 74


def shows_oxygen_bar(shot):
    """The planet view at any time, whatever the art: the oxygen bar, 20 px high at
    (100, 4), never empty and drawn over everything."""
    colour = shot.pixel(100, 5)
    return colour in OXYGEN_COLOURS and shot.pixel(100, 23) == colour


def share_of_matching_pixels(shown, image):
    """Share of the image's opaque pixels that the window shows unchanged (within 2)."""
    opaque = matching = 0
    for y in range(0, min(shown.height, image.height), 3):
        for x in range(0, min(shown.width, image.width), 3):
            if image.alpha(x, y) != 255:
                continue
            opaque += 1
            if all(abs(a - b) <= 2 for a, b in zip(shown.pixel(x, y), image.pixel(x, y))):
                matching += 1
    return matching / opaque if opaque else None


# Talking to the server through libX11. Without a window manager nobody turns a click on
# a close button into a close request, so the test sends it itself: a ClientMessage of
# type WM_PROTOCOLS carrying WM_DELETE_WINDOW, which SFML reports as sf::Event::Closed.

class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


@_X_ERROR_HANDLER
def _ignore_x_error(display, error):
    # libX11's own handler ends the process. A request about a window that has just
    # gone (a game that ended) fails harmlessly; the test sees the end by itself.
    return 0


def _xlib():
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XSetErrorHandler(_ignore_x_error)
    return xlib


def _open_display(xlib, display_name):
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open display " + display_name)
    return display


def set_input_focus(display_name, window):
    """XSetInputFocus; window 0 (None) leaves no window with the keyboard focus."""
    xlib = _xlib()
    display = _open_display(xlib, display_name)
    try:
        xlib.XSetInputFocus(display, window, 1, 0)  # RevertToPointerRoot, CurrentTime
        xlib.XSync(display, 0)
    finally:
        xlib.XCloseDisplay(display)


def send_wm_protocol(display_name, window, protocol):
    """A window manager's message to a window: a ClientMessage of type WM_PROTOCOLS
    carrying the protocol's atom (b"WM_DELETE_WINDOW", b"WM_TAKE_FOCUS")."""
    xlib = _xlib()
    display = _open_display(xlib, display_name)
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, protocol, False)
        event.xclient.data[1] = 0  # CurrentTime
        # No event mask: the event goes to the client that created the window.
        if not xlib.XSendEvent(display, window, False, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def send_close_request(display_name, window):
    send_wm_protocol(display_name, window, b"WM_DELETE_WINDOW")


class Keyboard:
    """Key presses through the XTEST extension, on a connection of their own."""

    def __init__(self, display_name):
        self.xlib = _xlib()
        self.xlib.XStringToKeysym.restype = ctypes.c_ulong
        self.xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtest = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.display = _open_display(self.xlib, display_name)

    def send(self, key, down):
        keysym = self.xlib.XStringToKeysym(key.encode())
        code = self.xlib.XKeysymToKeycode(self.display, keysym) if keysym else 0
        if not code:
            raise ValueError("no key %r on this keyboard" % key)
        self.xtest.XTestFakeKeyEvent(self.display, code, bool(down), 0)  # CurrentTime
        self.xlib.XSync(self.display, 0)

    def close(self):
        self.xlib.XCloseDisplay(self.display)


class FrameCounter:
    """Counts the frames a window shows. Each frame the game shows reaches the window as
    one drawing, which the DAMAGE extension reports as it happens: a count that grows
    after a moment proves a frame shown after it, whatever the picture."""

    def __init__(self, display_name, window):
        self.xlib = _xlib()
        damage = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xdamage")
                                         or "libXdamage.so.1")
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.display = _open_display(self.xlib, display_name)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.display, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            self.close()
            raise RuntimeError("the X server has no DAMAGE extension")
        self.notify = event_base.value  # XDamageNotify: the extension's first event
        damage.XDamageCreate(self.display, window, 0)  # XDamageReportRawRectangles
        self.xlib.XSync(self.display, 0)
        self.count = 0

    def _read(self):
        event = _XEvent()
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, ctypes.byref(event))
            if event.type == self.notify:
                self.count += 1

    def wait(self, count, timeout):
        """Waits until count more drawings than so far have been reported; False when the
        time is up first."""
        # The server answers the sync only after sending every event it made before:
        # each drawing shown until now is read here, and is not counted as a new one.
        self.xlib.XSync(self.display, 0)
        self._read()
        goal = self.count + count
        deadline = time.monotonic() + timeout
        connection = self.xlib.XConnectionNumber(self.display)
        while self.count < goal:
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([connection], [], [], left)
            self._read()
        return True

    def close(self):
        if self.display:
            self.xlib.XCloseDisplay(self.display)
            self.display = None


def shots_folder():
    """Where screenshots are kept for a look: $TESMAR_SHOTS, or a new temporary folder."""
    folder = os.environ.get("TESMAR_SHOTS") or tempfile.mkdtemp(prefix="tesmar-shots-")
    os.makedirs(folder, exist_ok=True)
    return folder


class WindowTest(unittest.TestCase):
    """Tests of one script share an X server of their own and run one after the other;
    games a test starts are stopped after it."""

    @classmethod
    def setUpClass(cls):
        for tool in ("Xvfb", "xdotool", "xprop", "xwininfo"):  # xdotool finds windows
            if not shutil.which(tool):
                raise RuntimeError(tool + " is not installed (tools/test.sh installs it)")
        if not features.check("xcb"):
            raise RuntimeError("this Pillow cannot read an X screen (python3-pil has it)")
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def start_game(self, cwd=None):
        game = Game(self.server, cwd or os.getcwd())
        self.addCleanup(game.stop)
        return game

    def assertTheGamesWindow(self, game):
        """The exact title, in both of its properties, over a 600x337 client area."""
        names = self.server.window_names(game.window)
        self.assertEqual(names.get("WM_NAME"), TITLE)
        self.assertEqual(names.get("_NET_WM_NAME"), TITLE)
        self.assertEqual(game.geometry[2:], WINDOW_SIZE, "client area")

    def assertClosesWithExitCode0(self, game):
        self.assertTrue(game.running(), "the game ended early:\n" + game.stderr()[-2000:])
        self.assertEqual(game.close(), 0, game.stderr()[-2000:])


def main():
    """Runs the tests of the calling script; the first argument is the game binary."""
    global BINARY
    if len(sys.argv) < 2:
        sys.exit("usage: %s <path to the built tesmar binary>" % sys.argv[0])
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

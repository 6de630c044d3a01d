"""Runs the built game in a real window on an X server of its own.

Each test starts its own Xvfb: the game reads the keyboard as the server's global key
state, so two tests on one server would press each other's keys. Keys are pressed with
xdotool (XTEST), the screen is read by Pillow straight from the server, and the window
is closed the way a window manager asks a client to close: a WM_DELETE_WINDOW message,
sent through libX11.
"""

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

from PIL import Image, ImageChops, ImageGrab, features

TITLE = "The Tesmar - Orvelle | TEAM DRENN "
WINDOW_SIZE = (600, 337)
SCREEN_SIZE = (1024, 768)

# Set by main() from the command line: the game binary under test.
BINARY = None

# A silent audio device; and Mesa's software renderer on one thread, since by default it
# keeps every core busy at the game's unlimited frame rate and leaves the test too little
# time to take its screenshots.
QUIET_GAME = {"ALSOFT_DRIVERS": "null", "LP_NUM_THREADS": "1"}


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
        self.run("xdotool", "keydown", key)

    def key_up(self, key):
        self.run("xdotool", "keyup", key)

    def hold(self, key, seconds):
        """Holds the key for the given time: one xdotool run, so the time is exact."""
        self.run("xdotool", "keydown", key, "sleep", str(seconds), "keyup", key)

    def tap(self, key, then_wait=0.3):
        """A press shorter than the game's 0.19 s key delay, so it counts once, and long
        enough to be seen by a frame of a game slowed down by a busy machine."""
        self.hold(key, 0.15)
        time.sleep(then_wait)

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
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Game:
    """The game binary running on an XServer, from the given working directory."""

    def __init__(self, server, cwd, binary=None, focus=True, stderr=None, **settings):
        """settings are environment variables for the game; None unsets one."""
        self.server = server
        self.log = tempfile.NamedTemporaryFile(prefix="tesmar-stderr-", suffix=".txt")
        settings = dict(QUIET_GAME, **settings)
        env = server.env(**{name: value for name, value in settings.items() if value is not None})
        for name, value in settings.items():
            if value is None:
                env.pop(name, None)
        self.process = subprocess.Popen(
            [binary or BINARY], cwd=cwd, env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self.log if stderr is None else stderr)
        self.window = self._find_window()
        self.geometry = server.geometry(self.window)
        if focus:
            server.focus(self.window)

    def _find_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("the game ended before its window showed (exit code %d):\n%s"
                                     % (self.process.returncode, self.stderr()))
            found = subprocess.run(["xdotool", "search", "--name", "^The Tesmar - Orvelle"],
                                   env=self.server.env(), capture_output=True, text=True)
            windows = found.stdout.split()
            if windows:
                time.sleep(0.3)  # the first frames, and past the key delay after start-up
                return int(windows[0])
            time.sleep(0.1)
        raise AssertionError("no game window after %d s" % timeout)

    def running(self):
        return self.process.poll() is None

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
        self.log.close()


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


def shows_stat_bars(shot):
    """The planet view's mark at the start, whatever the art: the radiation bar, red and
    74 px wide (0.82 of 90) at (100, 48)."""
    return shot.run_length(100, 58, RED) == 74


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


# The close request. Without a window manager nobody turns a click on a close button
# into this message, so the test sends it itself: a ClientMessage of type WM_PROTOCOLS
# carrying WM_DELETE_WINDOW, which SFML reports as sf::Event::Closed.

class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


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
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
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


def send_close_request(display_name, window):
    xlib = _xlib()
    display = _open_display(xlib, display_name)
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        event.xclient.data[1] = 0  # CurrentTime
        # No event mask: the event goes to the client that created the window.
        if not xlib.XSendEvent(display, window, False, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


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
        for tool in ("Xvfb", "xdotool", "xprop", "xwininfo"):
            if not shutil.which(tool):
                raise RuntimeError(tool + " is not installed (tools/test.sh installs it)")
        if not features.check("xcb"):
            raise RuntimeError("this Pillow cannot read an X screen (python3-pil can)")
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def start_game(self, cwd=None):
        game = Game(self.server, cwd or os.getcwd())
        self.addCleanup(game.stop)
        return game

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

"""The Debian package: built by CPack in a scratch build, unpacked with dpkg-deb into a
scratch folder, and started the way the desktop menu starts it, from another working
directory: the window shows the title picture.

The built binary given on the command line is not used: the package is built from the
sources on its own, as a packager would.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

import harness


def run(*command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed:\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def build_package(scratch):
    """Configures a scratch build of the game alone and lets CPack make the .deb."""
    build = os.path.join(scratch, "build")
    run("cmake", "-S", os.getcwd(), "-B", build, "-DCMAKE_BUILD_TYPE=Release",
        "-DBUILD_TESTING=OFF")
    run("cmake", "--build", build, "-j%d" % (os.cpu_count() or 1))
    out = os.path.join(scratch, "out")
    run("cpack", "-G", "DEB", "-B", out, cwd=build)
    debs = [name for name in os.listdir(out) if name.endswith(".deb")]
    if len(debs) != 1:
        raise RuntimeError("expected one .deb in %s, found %s" % (out, debs))
    return os.path.join(out, debs[0])


def desktop_entry(path):
    """The keys and values of a .desktop file's [Desktop Entry] group."""
    entry = {}
    with open(path) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


class PackageTest(harness.WindowTest):

    @classmethod
    def setUpClass(cls):
        for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate"):
            if not shutil.which(tool):
                raise unittest.SkipTest(tool + " is not installed (tools/test.sh installs it)")
        cls.scratch = tempfile.mkdtemp(prefix="tesmar-package-")
        try:
            cls.deb = build_package(cls.scratch)
            run("dpkg-deb", "-x", cls.deb, os.path.join(cls.scratch, "root"))
            super().setUpClass()
        except BaseException:
            shutil.rmtree(cls.scratch, ignore_errors=True)
            raise
        cls.usr = os.path.join(cls.scratch, "root", "usr")
        cls.desktop = os.path.join(cls.usr, "share/applications/org.teamdrenn.tesmar.desktop")
        cls.entry = desktop_entry(cls.desktop)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_control_fields(self):
        field = lambda name: run("dpkg-deb", "-f", self.deb, name).strip()
        self.assertEqual(field("Package"), "tesmar")
        self.assertEqual(field("Section"), "games")
        self.assertRegex(field("Maintainer"), r"^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
        self.assertTrue(field("Description"))
        # Computed from the binary's libraries by dpkg-shlibdeps, not written by hand.
        for library in ("libsfml-graphics", "libsfml-audio", "libc6"):
            self.assertIn(library, field("Depends"))

    def test_desktop_entry_validates(self):
        result = subprocess.run(["desktop-file-validate", self.desktop], capture_output=True,
                                text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        self.assertEqual(self.entry["Exec"], "tesmar")
        self.assertTrue(os.access(os.path.join(self.usr, "games/tesmar"), os.X_OK),
                        "Exec names no launcher in /usr/games")

    def test_icons_in_hicolor_at_48_and_larger(self):
        hicolor = os.path.join(self.usr, "share/icons/hicolor")
        sizes = []
        for folder in sorted(os.listdir(hicolor)):
            icon = os.path.join(hicolor, folder, "apps", self.entry["Icon"] + ".png")
            if os.path.isfile(icon):
                picture = harness.Picture(icon)
                self.assertEqual("%dx%d" % (picture.width, picture.height), folder, icon)
                sizes.append(picture.width)
        self.assertIn(48, sizes)
        self.assertGreaterEqual(min(sizes), 48)

    def test_started_from_another_folder_shows_the_title(self):
        # The menu runs Exec through PATH, where /usr/games is; here that is the unpacked tree.
        launcher = os.path.join(self.usr, "games", self.entry["Exec"])
        elsewhere = tempfile.mkdtemp(prefix="elsewhere-", dir=self.scratch)
        game = harness.Game(self.server, elsewhere, binary=launcher)
        self.addCleanup(game.stop)

        shown = game.screenshot(os.path.join(harness.shots_folder(), "package-title.png"))
        lit = sum(1 for y in range(0, shown.height, 4) for x in range(0, shown.width, 4)
                  if max(shown.pixel(x, y)) > 16)
        self.assertGreater(lit, 0.5 * (shown.height // 4) * (shown.width // 4),
                           "the window is mostly black:\n" + game.stderr())
        title = os.path.join(self.usr, "share/games/tesmar/assets/images/title-prelim.png")
        share = harness.share_of_matching_pixels(shown, harness.Picture(title))
        if share is not None:
            self.assertGreater(share, 0.95, "the window does not show the title picture")
        # Every file was found in the installed data folder: SFML reported no failed load.
        self.assertNotIn("Failed to", game.stderr())
        self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()

"""The Debian package: built by CPack in a scratch build with Debian's hardening flags,
checked with lintian, desktop-file-validate and appstreamcli, unpacked with dpkg-deb
into a scratch folder, and started the way the desktop menu starts it, from another
working directory: the window shows the title picture.

The package is made from the build of the binary given on the command line when that
build was configured with Debian's hardening flags, as the test command's is, so that
the suite compiles the game no third time; from any other build the test makes a
scratch build of the game alone, as a packager would. One build serves every check.
"""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

import harness

APP_ID = "org.teamdrenn.tesmar"


def run(*command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed:\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def build_game(scratch):
    """Configures and builds a scratch build of the game alone, as packaging/README.md
    says; the build folder."""
    build = os.path.join(scratch, "build")
    run("cmake", "-S", os.getcwd(), "-B", build, "-DCMAKE_BUILD_TYPE=Release",
        "-DBUILD_TESTING=OFF", "-DTESMAR_DEBIAN_HARDENING=ON")
    run("cmake", "--build", build, "-j%d" % (os.cpu_count() or 1))
    return build


def packaging_build(binary, scratch):
    """The binary's own build folder if it was configured for the package; else a new
    scratch build."""
    build = os.path.dirname(os.path.abspath(binary))
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.exists(cache):
        with open(cache) as settings:
            if re.search(r"^TESMAR_DEBIAN_HARDENING:BOOL=ON$", settings.read(), re.M):
                return build
    return build_game(scratch)


def make_package(build, out):
    """Lets CPack make the .deb of the build in the folder out; its path."""
    run("cpack", "-G", "DEB", "-B", out, cwd=build)
    debs = [name for name in os.listdir(out) if name.endswith(".deb")]
    if len(debs) != 1:
        raise RuntimeError("expected one .deb in %s, found %s" % (out, debs))
    return os.path.join(out, debs[0])


def require(test, tool, package):
    if not shutil.which(tool):
        test.skipTest("%s is not installed: the Debian package %s has it" % (tool, package))


def dep5_paragraphs(path):
    """The paragraphs of a machine-readable copyright file, as dicts of field to value;
    a value's continuation lines are kept, one space stripped, '.' read as empty."""
    paragraphs = []
    with open(path, encoding="utf-8") as f:
        for block in f.read().strip().split("\n\n"):
            fields, name = {}, None
            for line in block.splitlines():
                if line.startswith((" ", "\t")):
                    line = line[1:]
                    fields[name] += "\n" + ("" if line == "." else line)
                else:
                    name, value = line.split(":", 1)
                    fields[name] = value.strip()
            paragraphs.append(fields)
    return paragraphs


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
        # dpkg-buildflags and dpkg-shlibdeps: package dpkg-dev.
        for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "dpkg-buildflags"):
            if not shutil.which(tool):
                raise unittest.SkipTest(tool + " is not installed (tools/test.sh installs it)")
        cls.scratch = tempfile.mkdtemp(prefix="tesmar-package-")
        try:
            cls.build = packaging_build(harness.BINARY, cls.scratch)
            cls.deb = make_package(cls.build, os.path.join(cls.scratch, "out"))
            run("dpkg-deb", "-x", cls.deb, os.path.join(cls.scratch, "root"))
            super().setUpClass()
        except BaseException:
            shutil.rmtree(cls.scratch, ignore_errors=True)
            raise
        cls.root = os.path.join(cls.scratch, "root")
        cls.usr = os.path.join(cls.root, "usr")
        cls.desktop = os.path.join(cls.usr, "share/applications", APP_ID + ".desktop")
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

    def test_lintian_finds_no_error_nor_warning(self):
        require(self, "lintian", "lintian")
        result = subprocess.run(["lintian", "-I", "--pedantic", "--fail-on", "none", self.deb],
                                capture_output=True, text=True)
        report = result.stdout + result.stderr
        self.assertEqual(result.returncode, 0, report)
        tags = [line for line in result.stdout.splitlines() if re.match(r"[A-Z]: ", line)]
        # Info tags stay allowed, but not those the package build fixed: the hardening
        # flags and the strip that drops the compiler's notes (packaging/lintian-notes.md).
        faults = [tag for tag in tags if tag[0] in "EW" or
                  re.search(r": (hardening-|binary-has-unneeded-section)", tag)]
        self.assertEqual(faults, [], report)

    def test_appstream_metadata_validates(self):
        require(self, "appstreamcli", "appstream")
        metainfo = os.path.join(self.usr, "share/metainfo", APP_ID + ".metainfo.xml")
        # validate-tree also finds the desktop entry the metadata launches. --no-net: the
        # screenshots' web folder is not fetched (packaging/README.md).
        for command in (["validate", "--no-net", metainfo],
                        ["validate-tree", "--no-net", self.root]):
            with self.subTest(command=command[0]):
                result = subprocess.run(["appstreamcli"] + command, capture_output=True,
                                        text=True)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_copyright_covers_code_assets_and_font(self):
        paragraphs = dep5_paragraphs(os.path.join(self.usr, "share/doc/tesmar/copyright"))
        self.assertEqual(paragraphs[0].get("Format"),
                         "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        files = {p["Files"].split()[0]: p for p in paragraphs if "Files" in p}
        texts = {p["License"].split("\n")[0]: p["License"] for p in paragraphs
                 if "License" in p and "Files" not in p}
        for pattern, licence in (("*", "Zlib"), ("assets/*", "CC0-1.0"),
                                 ("assets/font/*", "CC0-1.0")):
            with self.subTest(files=pattern):
                self.assertIn(pattern, files)
                self.assertTrue(files[pattern].get("Copyright"))
                self.assertEqual(files[pattern]["License"], licence)
                self.assertIn(licence, texts, "no text for " + licence)
        # The same words as the licence at the root of the sources.
        with open("LICENSE", encoding="utf-8") as f:
            root_licence = " ".join(f.read().split())
        self.assertIn(" ".join(texts["Zlib"].split()[1:]), root_licence)

    def test_changelog_is_of_this_package_and_reproducible(self):
        path = os.path.join(self.usr, "share/doc/tesmar/changelog.gz")
        with open(path, "rb") as f:
            header = f.read(10)
        # gzip -n: neither the file name (flag bit 3) nor a time is stored.
        self.assertEqual((header[3] & 0x08, header[4:8]), (0, bytes(4)))
        plain = os.path.join(self.scratch, "changelog")
        with gzip.open(path) as f, open(plain, "wb") as out:
            out.write(f.read())
        for entry_field, package_field in (("Source", "Package"), ("Version", "Version")):
            with self.subTest(field=entry_field):
                self.assertEqual(run("dpkg-parsechangelog", "-l", plain, "-S", entry_field),
                                 run("dpkg-deb", "-f", self.deb, package_field))

    def test_manual_page_renders_and_names_installed_files(self):
        require(self, "man", "man-db")
        page = os.path.join(self.usr, "share/man/man6/tesmar.6.gz")
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page],
                                capture_output=True, text=True,
                                env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        text = result.stdout
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "FILES", "EXIT STATUS",
                        "DIAGNOSTICS"):
            self.assertRegex(text, "(?m)^" + section + "$")
        files = text.split("\nFILES\n", 1)[1].split("\nEXIT STATUS\n", 1)[0]
        named = re.findall(r"/usr/[\w/.-]*\w", files)
        self.assertTrue(named, files)
        for path in named:
            self.assertTrue(os.path.exists(self.root + path), path + " is not in the package")

    def test_packaged_again_the_bytes_are_the_same(self):
        # The files the configure step made are dated a day back: the .deb must take its
        # dates from the last commit, not from the files.
        made = os.path.join(self.build, "packaging")
        day_ago = time.time() - 86400
        for name in os.listdir(made):
            os.utime(os.path.join(made, name), (day_ago, day_ago))
        again = make_package(self.build, os.path.join(self.scratch, "again"))
        with open(self.deb, "rb") as first, open(again, "rb") as second:
            self.assertTrue(first.read() == second.read(),
                            "the two .deb files differ:\n" + run("dpkg-deb", "-c", self.deb)
                            + "\n" + run("dpkg-deb", "-c", again))

    def test_build_folders_are_kept_out_of_the_binary(self):
        # The unstripped binary: its debug information would name the folders first.
        with open(os.path.join(self.build, "tesmar"), "rb") as f:
            binary = f.read()
        for folder in (self.build, os.getcwd()):
            self.assertNotIn(os.fsencode(folder), binary)

    def test_builds_only_what_ships(self):
        # What `cmake --build` would make of a packager's build: the benchmark is not in it.
        with open(os.path.join(self.build, "CMakeCache.txt")) as settings:
            if "CMAKE_GENERATOR:INTERNAL=Unix Makefiles" not in settings.read():
                self.skipTest("the dry run needs the Makefile generator")
        plan = run("make", "-n", "-C", os.path.join(self.build, "bench"), "all")
        self.assertNotIn("tesmar_bench", plan, "the default build compiles the benchmark")

    def test_desktop_entry_validates(self):
        require(self, "desktop-file-validate", "desktop-file-utils")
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

        def mostly_lit(shot):
            lit = sum(1 for y in range(0, shot.height, 4) for x in range(0, shot.width, 4)
                      if max(shot.pixel(x, y)) > 16)
            return lit > 0.5 * (shot.height // 4) * (shot.width // 4)

        # On a busy machine the window can show before its first frame is drawn.
        shown = game.wait_for_picture(
            os.path.join(harness.shots_folder(), "package-title.png"), mostly_lit)
        self.assertTrue(mostly_lit(shown), "the window is mostly black:\n" + game.stderr())
        title = os.path.join(self.usr, "share/games/tesmar/assets/images/title-prelim.png")
        share = harness.share_of_matching_pixels(shown, harness.Picture(title))
        if share is not None:
            self.assertGreater(share, 0.95, "the window does not show the title picture")
        # Every file was found in the installed data folder: SFML reported no failed load.
        self.assertNotIn("Failed to", game.stderr())
        self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()

"""The Debian package: cpack makes it from the build's install rules into a
folder of the test's own; its files, its control fields and lintian's verdict
are checked as they are, and it is installed with apt-get, run from a user's
PATH and removed inside a throw-away root (throwawayroot.py) that vanishes
with the test. The package is never installed on the machine itself: where
no such root can be made, the install is skipped and the test says so."""

import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import throwawayroot
from harness import SHORT_COMMAND_GUARD
from test_install import (DATA_FILES, ICON_SIZES, METAINFO_ID, read_desktop_entry,
                          required_environment)

PACKAGE_GUARD = 120.0
# A whole build of the program and its data, on a machine the other tests keep busy.
BUILD_GUARD = 1500.0
# Any fixed time will do: 2026-01-01.
REPRODUCIBLE_EPOCH = "1767225600"
# The whole stay in the throw-away root: two apt-get runs, three starts of the game.
ROOT_GUARD = 200.0

NAME = "tallowmere"
DOC_FOLDER = "/usr/share/doc/tallowmere"
COPYRIGHT_FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
# The warnings lintian may give, each with why it stays; the package has none.
ACCEPTED_LINTIAN_WARNINGS = {}


def run(command, guard=SHORT_COMMAND_GUARD, **keywords):
    return subprocess.run(command, capture_output=True, text=True, timeout=guard,
                          stdin=subprocess.DEVNULL, **keywords)


def checked(command, guard=SHORT_COMMAND_GUARD, **keywords):
    result = run(command, guard, **keywords)
    if result.returncode != 0:
        raise AssertionError("%s failed:\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def expected_files():
    files = {"/usr/games/tallowmere", "/usr/share/applications/tallowmere.desktop",
             "/usr/share/metainfo/%s.metainfo.xml" % METAINFO_ID,
             "/usr/share/man/man6/tallowmere.6.gz",
             DOC_FOLDER + "/copyright", DOC_FOLDER + "/changelog.gz"}
    files.update("/usr/share/tallowmere/" + name for name in DATA_FILES)
    files.update("/usr/share/icons/hicolor/%dx%d/apps/tallowmere.png" % (size, size)
                 for size in ICON_SIZES)
    return files


class PackageTestCase(unittest.TestCase):
    """The package, made once for the test case's tests."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tallowmere-package-")
        build = required_environment("TALLOWMERE_BUILD_DIR")
        checked([required_environment("TALLOWMERE_CPACK"), "--config",
                 os.path.join(build, "CPackConfig.cmake"), "-G", "DEB", "-B", cls.folder],
                guard=PACKAGE_GUARD, cwd=build)
        cls.version = required_environment("TALLOWMERE_VERSION")
        cls.architecture = checked(["dpkg", "--print-architecture"]).strip()
        cls.package = os.path.join(cls.folder, "%s_%s_%s.deb"
                                   % (NAME, cls.version, cls.architecture))
        cls.unpacked = os.path.join(cls.folder, "unpacked")
        checked(["dpkg-deb", "--extract", cls.package, cls.unpacked])

    @classmethod
    def inside(cls, path):
        """Where a file of the package lies in its unpacked copy."""
        return os.path.join(cls.unpacked, path.lstrip("/"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)


class PackageReproducible(unittest.TestCase):
    """One commit makes the very same package in any build folder once the
    time it carries is fixed (SOURCE_DATE_EPOCH, as Debian's builders set
    it): the program and its data are built a second time, with the same
    options, in a folder of the test's own elsewhere, and the two packages
    must agree byte for byte."""

    def test_a_second_build_in_another_folder_makes_the_same_package(self):
        folder = tempfile.mkdtemp(prefix="tallowmere-another-build-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        cmake = required_environment("TALLOWMERE_CMAKE")
        build = required_environment("TALLOWMERE_BUILD_DIR")
        other = os.path.join(folder, "a build folder of another name")
        environment = dict(os.environ, SOURCE_DATE_EPOCH=REPRODUCIBLE_EPOCH)
        checked([cmake, "-S", required_environment("TALLOWMERE_SOURCE_DIR"), "-B", other,
                 "-DCMAKE_BUILD_TYPE=" + required_environment("TALLOWMERE_BUILD_TYPE"),
                 "-DTALLOWMERE_WERROR=" + required_environment("TALLOWMERE_WERROR"),
                 "-DTALLOWMERE_TESTS=OFF", "-DTALLOWMERE_DATA_DIR=" + os.path.join(other, "data")],
                guard=BUILD_GUARD, env=environment)
        checked([cmake, "--build", other, "-j", os.environ.get("TALLOWMERE_JOBS", "2")],
                guard=BUILD_GUARD, env=environment)
        packages = []
        for made_in in (build, other):
            out = os.path.join(folder, "package %d" % len(packages))
            checked([required_environment("TALLOWMERE_CPACK"), "--config",
                     os.path.join(made_in, "CPackConfig.cmake"), "-G", "DEB", "-B", out],
                    guard=PACKAGE_GUARD, cwd=made_in, env=environment)
            [name] = [n for n in os.listdir(out) if n.endswith(".deb")]
            packages.append(os.path.join(out, name))
        with open(packages[0], "rb") as first, open(packages[1], "rb") as second:
            same = first.read() == second.read()
        if not same:
            listings = [checked(["dpkg-deb", "--contents", package]) for package in packages]
            self.fail("the two builds made different packages:\n%s\n%s" % tuple(listings))


class PackageContents(PackageTestCase):
    def test_the_files_lie_where_debian_puts_a_game_and_belong_to_root(self):
        entries = {}
        for line in checked(["dpkg-deb", "--contents", self.package]).splitlines():
            mode, owner, _size, _day, _time, name = line.split(None, 5)
            entries[os.path.normpath(os.path.join("/", name))] = (mode, owner)
        files = {path for path, (mode, _) in entries.items() if not mode.startswith("d")}
        self.assertEqual(sorted(files), sorted(expected_files()))
        for path, (mode, owner) in sorted(entries.items()):
            with self.subTest(path):
                self.assertEqual(owner, "root/root")
                executable = mode.startswith("d") or path == "/usr/games/tallowmere"
                self.assertEqual(mode[1:], "rwxr-xr-x" if executable else "rw-r--r--")

    def test_the_desktop_manual_copyright_and_changelog_say_what_debian_asks(self):
        entry = read_desktop_entry(self.inside("/usr/share/applications/tallowmere.desktop"))
        self.assertEqual(entry["Exec"], "tallowmere", "a name /usr/games on the PATH finds")
        with gzip.open(self.inside("/usr/share/man/man6/tallowmere.6.gz"), "rt") as page:
            self.assertEqual(page.readline(),
                             '.TH TALLOWMERE 6 "" "Tallowmere %s" "Games"\n' % self.version)
        with open(self.inside(DOC_FOLDER + "/copyright")) as text:
            copyright_lines = text.read().splitlines()
        self.assertEqual(copyright_lines[0], "Format: " + COPYRIGHT_FORMAT)
        self.assertIn("Upstream-Name: Tallowmere", copyright_lines)

        # The newest entry is for this version, and dpkg reads the whole file.
        changelog = os.path.join(self.folder, "changelog")
        with gzip.open(self.inside(DOC_FOLDER + "/changelog.gz"), "rb") as packed, \
                open(changelog, "wb") as plain:
            plain.write(packed.read())
        newest = checked(["dpkg-parsechangelog", "--file", changelog, "--show-field", "Version"])
        self.assertEqual(newest.strip(), self.version)

    def test_the_control_fields_name_the_game_and_every_library_it_needs(self):
        def field(name):
            return checked(["dpkg-deb", "--field", self.package, name]).strip()

        expected = {"Package": NAME, "Version": self.version, "Architecture": self.architecture,
                    "Section": "games", "Priority": "optional"}
        self.assertEqual({name: field(name) for name in expected}, expected)
        self.assertRegex(field("Maintainer"), r"^[^<>]+ <[^<>@\s]+@[^<>@\s]+>$")
        self.assertEqual(field("Description").splitlines()[0],
                         "real-time artillery game for two to eight players on one screen")

        # Each library the program is linked with belongs to a package it depends on.
        depended_on = {part.split()[0] for part in re.split(r"[,|]", field("Depends"))}
        dynamic = checked(["readelf", "--dynamic", self.inside("/usr/games/tallowmere")])
        libraries = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)
        self.assertIn("libglfw.so.3", libraries)
        for library in libraries:
            with self.subTest(library):
                owners = checked(["dpkg-query", "--search", "*/" + library])
                packages = {owner.split(":")[0] for line in owners.splitlines()
                            for owner in line.split(": ")[0].split(", ")}
                self.assertTrue(packages & depended_on, "%s from %s" % (library, packages))

    def test_lintian_finds_neither_an_error_nor_a_warning(self):
        result = run(["lintian", "--no-tag-display-limit", self.package], guard=PACKAGE_GUARD)
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        unexpected = [tag for tag in tags if tag.split()[2] not in ACCEPTED_LINTIAN_WARNINGS
                      or tag.startswith("E:")]
        self.assertEqual(unexpected, [], result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


class PackageInstall(PackageTestCase):
    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("the install was skipped: a throw-away root needs root")
        super().setUpClass()

    def test_apt_installs_it_a_user_plays_it_and_removal_leaves_nothing(self):
        facts = self.facts_from_throw_away_root()

        self.assertEqual(facts["install"]["status"], 0, facts["install"])
        self.assertEqual(facts["status_installed"], "install ok installed")
        self.assertEqual(facts["add_player"]["status"], 0, facts["add_player"])
        self.assertEqual(facts["found_as"], "/usr/games/tallowmere")
        self.assertEqual(facts["version"],
                         {"status": 0, "stdout": "Tallowmere %s\n" % self.version, "stderr": ""})
        simulate = facts["simulate"]
        self.assertEqual((simulate["status"], simulate["stderr"]), (0, ""), simulate)
        self.assertRegex(simulate["stdout"], r"^game 1 seed 1: 1 rounds, .*(winner|tie between) ")
        menu = facts["menu"]
        self.assertTrue(menu["shown"], menu)
        self.assertEqual((menu["status"], menu["stderr"]), (0, ""), menu)

        self.assertEqual(facts["remove"]["status"], 0, facts["remove"])
        self.assertNotEqual(facts["status_removed"]["status"], 0, "dpkg forgot the package")
        self.assertEqual(facts["left"], [])
        self.assertEqual(facts["named_after_game"], [])

    def facts_from_throw_away_root(self):
        """What the throw-away root saw; the machine's own state is compared
        around it, so that a leak out of the root would show."""
        paths = throwawayroot.package_paths(self.package)
        machine_before = self.machine_state(paths)
        scratch = os.path.join(self.folder, "scratch")
        facts_path = os.path.join(self.folder, "facts.json")
        os.mkdir(scratch)
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "throwawayroot.py")
        # A run cut short by its guard takes the whole root with it: the
        # namespaces' first process is killed, and with it every other.
        result = run(["unshare", "--mount", "--net", "--pid", "--ipc", "--fork", "--kill-child",
                      "--propagation", "private", sys.executable, "-B", script, self.package,
                      scratch, facts_path], guard=ROOT_GUARD)
        if result.returncode == throwawayroot.CANNOT_MAKE_ROOT:
            self.skipTest("the install was skipped: no throw-away root here (%s)"
                          % result.stderr.strip())
        if result.returncode != 0 and result.stderr.startswith("unshare:"):
            self.skipTest("the install was skipped: no private namespaces here (%s)"
                          % result.stderr.strip())
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(os.listdir(scratch), [], "the root's tmpfs went with it")
        self.assertEqual(self.machine_state(paths), machine_before, "the machine is untouched")
        with open(facts_path) as text:
            return json.load(text)

    @staticmethod
    def machine_state(paths):
        known = run(["dpkg-query", "--show", "--showformat=${Status}", NAME])
        return known.stdout, [path for path in paths if os.path.lexists(path)]


if __name__ == "__main__":
    unittest.main()

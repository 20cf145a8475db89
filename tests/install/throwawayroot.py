"""The Debian package installed, run and removed inside a throw-away root.

test_package starts this script as

    unshare --mount --net --pid --ipc --fork --kill-child --propagation private \\
        python3 throwawayroot.py PACKAGE SCRATCH FACTS

so it runs in private namespaces that end with it. It lays an overlay over /
whose changes all go to a tmpfs mounted on the empty folder SCRATCH, with
/proc, /sys and /dev of its own, and works in there through chroot: apt-get
installs PACKAGE, a user of the root's own runs the game from the PATH a login
gives, the main menu is looked for on an X server inside the root, apt-get
removes the package again. What it saw goes to the file FACTS, outside the
root, for the test to judge. The private mount namespace keeps every mount
away from the machine, the network namespace keeps the root's X server apart
from the machine's displays, and the process namespace ends whatever was left
running when this script ends.
"""

import json
import os
import subprocess
import sys

import menulook as look
from harness import HANG_GUARD, SHORT_COMMAND_GUARD, Deadline, Screenshot, WindowView

# The exit status when the root cannot be made here; the test then skips the
# install and says why.
CANNOT_MAKE_ROOT = 77

APT_GUARD = 180.0
PLAYER = "player"
WINDOW_NAME = "^Tallowmere$"
# A plain environment for what runs in the root: nothing of the test's reaches it.
ROOT_ENVIRONMENT = {
    "PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
    "HOME": "/root",
    "LANG": "C.UTF-8",
    "DEBIAN_FRONTEND": "noninteractive",
}


def run(command, guard=SHORT_COMMAND_GUARD, text=True, **keywords):
    if "input" not in keywords:
        keywords["stdin"] = subprocess.DEVNULL
    return subprocess.run(command, capture_output=True, text=text, timeout=guard, **keywords)


def outcome(result):
    return {"status": result.returncode, "stdout": result.stdout, "stderr": result.stderr}


class ThrowAwayRoot:
    """An overlay of / on a tmpfs, with the kernel's file systems of its own."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.changes = os.path.join(scratch, "changes")
        self.root = os.path.join(scratch, "root")

    def make(self):
        """None when the root stands, else why it could not be made."""
        steps = [["mount", "-t", "tmpfs", "-o", "mode=0755", "throwaway", self.scratch]]
        for folder in (self.changes, os.path.join(self.scratch, "work"), self.root):
            steps.append(["mkdir", folder])
        steps.append(["mount", "-t", "overlay", "throwaway", "-o",
                      "lowerdir=/,upperdir=%s,workdir=%s"
                      % (self.changes, os.path.join(self.scratch, "work")), self.root])
        # The machine's devices, but a shared-memory folder of the root's own.
        steps.append(["mount", "--rbind", "/dev", self.inside("/dev")])
        steps.append(["mount", "-t", "tmpfs", "throwaway", self.inside("/dev/shm")])
        steps.append(["mount", "-t", "proc", "proc", self.inside("/proc")])
        steps.append(["mount", "-t", "sysfs", "-o", "ro", "sysfs", self.inside("/sys")])
        for step in steps:
            result = run(step)
            if result.returncode != 0:
                return "%s: %s" % (" ".join(step), result.stderr.strip())
        return None

    def inside(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def command(self, *command):
        """A command line that runs command as root inside the root."""
        return ["chroot", self.root, "env", "-i"] + [
            "%s=%s" % pair for pair in ROOT_ENVIRONMENT.items()] + list(command)

    def run(self, *command, guard=SHORT_COMMAND_GUARD):
        return run(self.command(*command), guard=guard)

    def as_player(self, shell_line):
        """A command line that runs shell_line in a login shell of the player."""
        return self.command("runuser", "-l", PLAYER, "-c", shell_line)

    def changed_names(self, word):
        """The files and folders the root has changed whose names hold word."""
        found = []
        for parent, folders, files in os.walk(self.changes):
            for name in folders + files:
                if word in name:
                    found.append("/" + os.path.relpath(os.path.join(parent, name), self.changes))
        return sorted(found)


class RootDisplay:
    """An Xvfb started inside the root, so that its sockets and lock file land
    there; its number comes back through -displayfd."""

    def __init__(self, root):
        self.root = root
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                root.command("Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1024x768x24", "-nolisten", "tcp", "-noreset"),
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
        finally:
            os.close(write_end)
        with os.fdopen(read_end, "rb") as numbers:
            # The number once Xvfb accepts connections; end of file if it gave up.
            text = numbers.readline()
        if not text.strip():
            raise AssertionError("Xvfb did not start inside the root")
        self.display = ":%d" % int(text)

    def tool(self, *command):
        result = self.root.run("env", "DISPLAY=" + self.display, *command)
        if result.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(command), result.stderr))
        return result

    def window(self):
        """The game window's id, or None while there is none."""
        result = self.root.run("env", "DISPLAY=" + self.display, "xdotool", "search",
                               "--onlyvisible", "--name", WINDOW_NAME)
        ids = result.stdout.split()
        return int(ids[0]) if ids else None

    def view(self, window):
        text = self.tool("xdotool", "getwindowgeometry", "--shell", str(window)).stdout
        values = dict(line.split("=", 1) for line in text.split())
        shot = run(self.root.command("env", "DISPLAY=" + self.display, "import", "-window",
                                     "root", "-depth", "8", "ppm:-"), text=False)
        return WindowView(Screenshot.from_ppm(shot.stdout), int(values["X"]), int(values["Y"]),
                          int(values["WIDTH"]), int(values["HEIGHT"]))

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=SHORT_COMMAND_GUARD)


def main_menu_facts(root):
    """Starts the installed game as the player and waits for its main menu."""
    display = RootDisplay(root)
    game = subprocess.Popen(
        root.as_player("DISPLAY=%s ALSOFT_DRIVERS=null TALLOWMERE_NO_DIALOG=1 exec tallowmere"
                       % display.display),
        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    facts = {"shown": False}
    try:
        deadline = Deadline(HANG_GUARD)
        while not deadline.passed() and game.poll() is None:
            window = display.window()
            if window is not None and look.main_menu_drawn(display.view(window)):
                facts["shown"] = True
                display.tool("xdotool", "key", "--window", str(window), "Escape")
                break
        if game.poll() is None and not facts["shown"]:
            game.kill()
        output, errors = game.communicate(timeout=HANG_GUARD)
        facts.update(status=game.returncode, stdout=output, stderr=errors)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        display.stop()
    return facts


def package_paths(package):
    """Every file and folder the package holds, as absolute paths."""
    listing = run(["dpkg-deb", "--fsys-tarfile", package], text=False)
    names = run(["tar", "-t"], input=listing.stdout, text=False).stdout.decode().split("\n")
    paths = {os.path.normpath(os.path.join("/", name)) for name in names if name}
    paths.discard("/")
    return sorted(paths)


def collect(package, root):
    paths = package_paths(package)
    facts = {"paths_before": {path: os.path.lexists(root.inside(path)) for path in paths}}

    copy = root.inside("/tmp/" + os.path.basename(package))
    with open(package, "rb") as source, open(copy, "wb") as target:
        target.write(source.read())
    facts["install"] = outcome(root.run(
        "sh", "-c", "cd /tmp && apt-get install -y -q -o Dpkg::Use-Pty=0 ./%s"
        % os.path.basename(package), guard=APT_GUARD))
    os.remove(copy)
    facts["status_installed"] = root.run("dpkg-query", "-W", "-f=${Status}", "tallowmere").stdout
    facts["owned"] = root.run("dpkg-query", "-L", "tallowmere").stdout.split("\n")

    facts["add_player"] = outcome(root.run("useradd", "-m", "-s", "/bin/sh", PLAYER))
    facts["found_as"] = run(root.as_player("command -v tallowmere")).stdout.strip()
    facts["version"] = outcome(run(root.as_player("tallowmere --version")))
    facts["simulate"] = outcome(run(
        root.as_player("tallowmere --simulate --players 2 --rounds 1 --seed 1"),
        guard=HANG_GUARD))
    facts["menu"] = main_menu_facts(root)

    facts["remove"] = outcome(root.run("apt-get", "remove", "-y", "-q", "-o", "Dpkg::Use-Pty=0",
                                       "tallowmere", guard=APT_GUARD))
    facts["status_removed"] = outcome(root.run("dpkg-query", "-W", "-f=${Status}", "tallowmere"))
    facts["left"] = [path for path in paths
                     if os.path.lexists(root.inside(path)) and not facts["paths_before"][path]]
    facts["named_after_game"] = [name for name in root.changed_names("tallowmere")
                                 if not name.startswith("/home/" + PLAYER + "/")]
    return facts


def main(package, scratch, facts_path):
    root = ThrowAwayRoot(scratch)
    why_not = root.make()
    if why_not is not None:
        print(why_not, file=sys.stderr)
        return CANNOT_MAKE_ROOT
    facts = collect(package, root)
    with open(facts_path, "w") as text:
        json.dump(facts, text, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))

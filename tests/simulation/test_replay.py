"""The built program's replays without a display: --simulate --record writes a
replay of every game, --replay FILE --headless prints the game's line again
exactly, and a file that is not a whole replay of this version is refused with
one line that names it and what is wrong, and status 2, never a crash."""

import json
import os
import struct
import subprocess
import tempfile
import threading
import unittest
import zlib

from harness import SHORT_COMMAND_GUARD, binary_path, data_dir

MAGIC = b"TALLOWRP"
# After the magic: format (u32), the version's length (u8) and text, then
# the counts: settings length (u32), players (u8), humans (u8), round seeds,
# frames and checksums (u32 each), body length and packed length (u64 each).
COUNTS = struct.Struct("<IBBIIIQQ")


def read_bytes(path):
    with open(path, "rb") as replay:
        return replay.read()


def machine_free(line):
    return line.split(" | ")[0]


def peak_of_playing(folder, replay):
    """The exit status and the largest resident size (KiB) of a headless
    playback of the replay, in a process of its own."""
    environment = dict(os.environ, TALLOWMERE_NO_DIALOG="1", ALSOFT_DRIVERS="none")
    environment.pop("DISPLAY", None)
    player = subprocess.Popen([binary_path(), "--replay", replay, "--headless"], cwd=folder,
                              env=environment, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    guard = threading.Timer(SHORT_COMMAND_GUARD * 8, player.kill)
    guard.start()
    try:
        _, status, usage = os.wait4(player.pid, 0)
    finally:
        guard.cancel()
    player.returncode = os.waitstatus_to_exitcode(status)
    return player.returncode, usage.ru_maxrss


def version_part(whole):
    """The magic, the format and the version: what every replay of this
    program begins with."""
    return whole[:len(MAGIC) + 4 + 1 + whole[len(MAGIC) + 4]]


def write_pieces(path, pieces):
    """A replay made of its start, its counts and a body given in pieces,
    compressed as it is written, so that no long body is ever held whole."""
    start, counts, body_pieces = pieces
    packer = zlib.compressobj(1)
    packed = b"".join(packer.compress(piece) for piece in body_pieces) + packer.flush()
    with open(path, "wb") as out:
        out.write(start + COUNTS.pack(*counts[:7], len(packed)) + packed)


def repeated(piece, times, chunk=1 << 20):
    """times copies of piece, a megabyte or so at a time."""
    per_chunk = max(1, chunk // len(piece))
    while times > 0:
        count = min(times, per_chunk)
        yield piece * count
        times -= count


def largest_body(start):
    settings, players, seeds, frames, checksums = 1 << 20, 2, 1000000, 1 << 24, 1 << 24
    length = settings + players * (14 + 255) + 28 + 4 * seeds + 8 * frames + 12 * checksums
    counts = [settings, players, 0, seeds, frames, checksums, length, 0]
    return start, counts, repeated(b"\0", length)


def most_frames(start):
    frames, every = 1 << 24, 4096
    computers = (b"\xff" + b"\0" + b"\0" * 12) * 2
    fields = struct.pack("<IIIdd", 1, 1, 0, 0.0, 0.0) + struct.pack("<I", 0)
    checksums = b"".join(struct.pack("<IQ", frame, 0) for frame in range(every, frames + 1, every))
    head = computers + fields
    length = len(head) + 8 * frames + len(checksums)
    counts = [0, 2, 0, 1, frames, frames // every, length, 0]

    def body():
        yield head
        yield from repeated(struct.pack("<d", 0.0), frames)
        yield checksums
    return start, counts, body()


def with_names(whole, names):
    """The replay's bytes with its players renamed, every length made to fit."""
    version_end = len(MAGIC) + 4 + 1 + whole[len(MAGIC) + 4]
    counts = list(COUNTS.unpack_from(whole, version_end))
    body = zlib.decompress(whole[version_end + COUNTS.size:])
    at = counts[0]
    renamed = body[:at]
    for name in names:
        old_length = body[at + 1]
        renamed += body[at:at + 1] + bytes([len(name)]) + name
        renamed += body[at + 2 + old_length:at + 2 + old_length + 12]
        at += 2 + old_length + 12
    renamed += body[at:]
    packed = zlib.compress(renamed)
    counts[6], counts[7] = len(renamed), len(packed)
    return whole[:version_end] + COUNTS.pack(*counts) + packed


class Replay(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="tallowmere-replay-")
        self.addCleanup(self.folder.cleanup)
        os.mkdir(os.path.join(self.folder.name, "conf"))
        os.symlink(data_dir(), os.path.join(self.folder.name, "data"))
        os.mkdir(self.path("replays"))

    def run_program(self, *arguments, folder=None):
        environment = dict(os.environ)
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        environment["TALLOWMERE_NO_DIALOG"] = "1"
        environment["ALSOFT_DRIVERS"] = "none"
        return subprocess.run([binary_path()] + list(arguments), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, env=environment,
                              cwd=folder or self.folder.name, stdin=subprocess.DEVNULL,
                              timeout=SHORT_COMMAND_GUARD * 4)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def recorded_game(self, *options):
        simulated = self.run_program("--simulate", "--players", "3", "--rounds", "2",
                                     "--seed", "31337", "--record", "replays", *options)
        self.assertEqual(simulated.returncode, 0, simulated.stderr)
        self.assertEqual(simulated.stderr, "")
        names = os.listdir(self.path("replays"))
        self.assertEqual(names, ["game-1-seed-31337.tmr"])
        return simulated.stdout.strip(), os.path.join("replays", names[0])

    def test_a_recorded_simulation_plays_back_to_the_same_line_and_json(self):
        line, replay = self.recorded_game("--step", "0.03")
        played = self.run_program("--replay", replay, "--headless", "--json", "again.json")
        self.assertEqual(played.returncode, 0, played.stderr)
        self.assertEqual(played.stderr, "")
        self.assertEqual(machine_free(played.stdout.strip()), machine_free(line))
        games = json.loads(read_bytes(self.path("again.json")))["games"]
        self.assertEqual(games[0]["seed"], 31337)
        self.assertEqual(len(games[0]["players"]), 3)

    def test_a_replay_plays_to_its_end_whichever_recordings_the_viewer_has(self):
        # A shot's sound lasts as long as its recording: a viewer with other
        # recordings, or none, has other sounds in the world at every moment.
        line, replay = self.recorded_game()
        viewer = tempfile.TemporaryDirectory(prefix="tallowmere-viewer-")
        self.addCleanup(viewer.cleanup)
        os.mkdir(os.path.join(viewer.name, "conf"))
        os.mkdir(os.path.join(viewer.name, "data"))
        for name in os.listdir(data_dir()):
            if not name.endswith(".wav"):
                os.symlink(os.path.join(data_dir(), name), os.path.join(viewer.name, "data", name))
        for folder in (self.folder.name, viewer.name):
            with self.subTest(folder=folder):
                played = self.run_program("--replay", self.path(replay), "--headless",
                                          folder=folder)
                self.assertEqual(played.returncode, 0, played.stderr)
                self.assertNotIn("out of step", played.stderr)
                self.assertEqual(machine_free(played.stdout.strip()), machine_free(line))

    def test_the_recorders_settings_warnings_are_not_printed_again_at_playback(self):
        with open(self.path("conf/options.ini"), "w") as options:
            options.write("[Shell]\nDamage = -5\n")
        simulated = self.run_program("--simulate", "--players", "2", "--rounds", "1",
                                     "--seed", "8", "--record", "replays")
        self.assertEqual(simulated.returncode, 0, simulated.stderr)
        self.assertIn("WARNING: [Shell] Damage = -5 is outside", simulated.stderr)
        os.remove(self.path("conf/options.ini"))
        played = self.run_program("--replay", "replays/game-1-seed-8.tmr", "--headless")
        self.assertEqual(played.returncode, 0, played.stderr)
        self.assertEqual(played.stderr, "")
        self.assertEqual(machine_free(played.stdout), machine_free(simulated.stdout))

    def test_no_replay_makes_playback_hold_more_than_32_mib_above_a_short_one(self):
        _, short = self.recorded_game()
        status, baseline = peak_of_playing(self.folder.name, short)
        self.assertEqual(status, 0)
        start = version_part(read_bytes(self.path(short)))
        cases = [
            # A body as long as its counts allow, and a line-up that does not
            # match them: refused once all of it has been inflated.
            ("largest body", largest_body(start), 2),
            # The most frames a replay holds, with a checksum every 4096 of
            # them: accepted, and out of step at its first checksum.
            ("most frames", most_frames(start), 1),
        ]
        for name, pieces, status in cases:
            with self.subTest(name):
                path = self.path(name.replace(" ", "-") + ".tmr")
                write_pieces(path, pieces)
                played, peak = peak_of_playing(self.folder.name, path)
                self.assertEqual(played, status)
                self.assertLess(peak - baseline, 32 * 1024,
                                "%d KiB above a short replay's %d KiB" % (peak - baseline, baseline))

    def test_damaged_files_are_refused_with_their_fault_and_status_2(self):
        _, replay = self.recorded_game()
        whole = read_bytes(self.path(replay))
        version_end = len(MAGIC) + 4 + 1 + whole[len(MAGIC) + 4]
        header_end = version_end + COUNTS.size
        counts = list(COUNTS.unpack_from(whole, version_end))
        body = zlib.decompress(whole[header_end:])

        def with_counts(**changes):
            changed = list(counts)
            for index, value in changes.items():
                changed[int(index[1:])] = value
            return whole[:version_end] + COUNTS.pack(*changed) + whole[header_end:]

        def without_checksums():
            checksums = counts[5]
            packed = zlib.compress(body[:len(body) - 12 * checksums])
            changed = list(counts)
            changed[5] = 0
            changed[6] = len(body) - 12 * checksums
            changed[7] = len(packed)
            return whole[:version_end] + COUNTS.pack(*changed) + packed

        def only_the_last_checksum():
            checksums = counts[5]
            kept = body[:len(body) - 12 * checksums] + body[len(body) - 12:]
            packed = zlib.compress(kept)
            changed = list(counts)
            changed[5] = 1
            changed[6] = len(kept)
            changed[7] = len(packed)
            return whole[:version_end] + COUNTS.pack(*changed) + packed

        future = whole[:len(MAGIC)] + struct.pack("<I", 99) + whole[len(MAGIC) + 4:]
        cases = [
            ("header cut", whole[:20], "the header is cut short"),
            ("wrong magic", b"NOTAGAME" + whole[8:], "not a Tallowmere replay"),
            ("future version", future, "replay format 99"),
            ("frames past the end", with_counts(c4=counts[4] + 1000),
             "its length fields do not match its data"),
            ("body far longer than its counts allow", with_counts(c6=counts[6] + 4096),
             "length of its body is out of range"),
            ("body longer than its data", with_counts(c6=counts[6] + 1),
             "compressed data is damaged or cut short"),
            ("compressed data cut short", whole[:-40], "the file is cut short"),
            ("compressed data cut short, lengths fixed",
             with_counts(c7=counts[7] - 40)[:-40], "compressed data is damaged or cut short"),
            ("checksum block missing", without_checksums(), "it holds no checksums"),
            ("thousands of frames unchecked", only_the_last_checksum(),
             "its frames or checksums are out of order"),
            ("players out of range", with_counts(c1=40), "a count in the header is out of range"),
            ("no frames", with_counts(c4=0), "it holds no frames"),
            ("empty file", b"", "not a Tallowmere replay"),
        ]
        for name, data, fault in cases:
            with self.subTest(name):
                damaged = self.path("damaged.tmr")
                with open(damaged, "wb") as out:
                    out.write(data)
                played = self.run_program("--replay", "damaged.tmr", "--headless")
                self.assertEqual(played.returncode, 2, played.stderr)
                self.assertEqual(played.stdout, "")
                lines = played.stderr.splitlines()
                self.assertEqual(len(lines), 1, played.stderr)
                self.assertIn("'damaged.tmr'", lines[0])
                self.assertIn(fault, lines[0])

    def test_a_replay_of_another_version_names_both_versions(self):
        _, replay = self.recorded_game()
        whole = read_bytes(self.path(replay))
        at = len(MAGIC) + 4
        older = whole[:at] + bytes([4]) + b"0.01" + whole[at + 1 + whole[at]:]
        with open(self.path("older.tmr"), "wb") as out:
            out.write(older)
        version = self.run_program("--version").stdout.split()[1]
        played = self.run_program("--replay", "older.tmr", "--headless")
        self.assertEqual(played.returncode, 2, played.stderr)
        self.assertEqual(len(played.stderr.splitlines()), 1, played.stderr)
        self.assertIn("Tallowmere 0.01", played.stderr)
        self.assertIn("Tallowmere " + version, played.stderr)

    def test_messages_show_a_replays_version_and_name_only_as_printable_text(self):
        _, replay = self.recorded_game()
        whole = read_bytes(self.path(replay))
        at = len(MAGIC) + 4
        cases = [
            (b"\xff\xff\x7f 5 \xd4 -", "recorded by Tallowmere \\xff\\xff\\x7f 5 \\xd4 - ("),
            (b"\x1b[2J\x1b[31m0.26\n" * 14 + b"x", "recorded by Tallowmere \\x1b[2J\\x1b"),
            (b"0.26\x00 and more", "recorded by Tallowmere 0.26\\x00 and more ("),
        ]
        for version, shown in cases:
            with self.subTest(version=version):
                with open(self.path("\x1b]0;title\x07.tmr"), "wb") as out:
                    out.write(whole[:at] + bytes([len(version)]) + version
                              + whole[at + 1 + whole[at]:])
                played = self.run_program("--replay", "\x1b]0;title\x07.tmr", "--headless")
                self.assertEqual(played.returncode, 2, played.stderr)
                self.assertTrue(played.stderr.endswith("\n"))
                self.assertEqual(len(played.stderr.splitlines()), 1, played.stderr)
                self.assertTrue(all(" " <= c <= "~" for c in played.stderr[:-1]), played.stderr)
                self.assertLessEqual(len(played.stderr), 256)
                self.assertIn("replay '\\x1b]0;title\\x07.tmr': ", played.stderr)
                self.assertIn(shown, played.stderr)

    def test_a_replays_names_are_shown_short_and_printable_and_its_json_is_utf8(self):
        _, replay = self.recorded_game()
        names = [b"Zo\xc3\xab\n\x1b[2J" + b"x" * 200, b"\xff" * 255, b"Player 3"]
        shown = ["Zo\\xc3\\xab\\x0a", "\\xff\\xff\\xff\\xff", "Player 3"]
        with open(self.path("named.tmr"), "wb") as out:
            out.write(with_names(read_bytes(self.path(replay)), names))
        played = self.run_program("--replay", "named.tmr", "--headless", "--json", "named.json")
        self.assertEqual(played.returncode, 0, played.stderr)
        line = played.stdout
        self.assertEqual(len(line.splitlines()), 1, line)
        self.assertTrue(all(" " <= c <= "~" for c in line[:-1]), line)
        for name in shown:
            self.assertIn(" %s score " % name, line)
        game = json.loads(read_bytes(self.path("named.json")).decode("utf-8", errors="strict"))
        self.assertEqual([p["name"] for p in game["games"][0]["players"]], shown)

    def test_a_replay_whose_game_went_otherwise_is_out_of_step(self):
        _, replay = self.recorded_game()
        whole = bytearray(read_bytes(self.path(replay)))
        version_end = len(MAGIC) + 4 + 1 + whole[len(MAGIC) + 4]
        header_end = version_end + COUNTS.size
        counts = list(COUNTS.unpack_from(whole, version_end))
        body = bytearray(zlib.decompress(bytes(whole[header_end:])))
        # The first round's seed sits after the settings, the line-up and the
        # game's fields: another seed raises other hills.
        at = counts[0]
        for _ in range(counts[1]):
            at += 1 + 1 + body[at + 1] + 12
        at += 28
        body[at] ^= 1
        packed = zlib.compress(bytes(body))
        counts[7] = len(packed)
        with open(self.path("changed.tmr"), "wb") as out:
            out.write(bytes(whole[:version_end]) + COUNTS.pack(*counts) + packed)
        played = self.run_program("--replay", "changed.tmr", "--headless")
        self.assertEqual(played.returncode, 1, played.stderr)
        self.assertRegex(played.stderr, r"^Replay out of step at frame \d+ \(round 1\)\n$")

    def test_the_options_go_with_their_modes(self):
        cases = [
            (["--headless"], "--headless goes with --replay"),
            (["--record", "replays"], "--record goes with --simulate"),
            (["--json", "x.json"], "--json goes with --simulate or --replay"),
            (["--replay", "a.tmr", "--simulate"], "cannot run together"),
            (["--replay", "a.tmr", "--json", "x.json"], "--json goes with --replay only with --headless"),
            (["--replay", "a.tmr", "--replay", "b.tmr"], "--replay is given twice"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                refused = self.run_program(*arguments)
                self.assertEqual(refused.returncode, 2)
                self.assertIn(message, refused.stderr)

    def test_the_record_folder_is_made_and_a_lost_replay_fails_the_run(self):
        made = self.run_program("--simulate", "--players", "2", "--rounds", "1", "--seed", "3",
                                "--record", "new/folder")
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertEqual(os.listdir(self.path("new/folder")), ["game-1-seed-3.tmr"])

        with open(self.path("taken"), "w"):
            pass  # a file where the folder should be
        lost = self.run_program("--simulate", "--players", "2", "--rounds", "1", "--seed", "3",
                                "--record", "taken")
        self.assertEqual(lost.returncode, 1)
        self.assertEqual(lost.stderr,
                         "tallowmere: cannot write the replay 'taken/game-1-seed-3.tmr'\n")
        self.assertIn("game 1 seed 3:", lost.stdout)

    def test_a_round_limit_no_replay_could_hold_is_refused(self):
        for limit, status in (("1e12", 2), ("1e300", 2), ("999999999999", 0)):
            with self.subTest(limit=limit):
                run = self.run_program("--simulate", "--players", "2", "--rounds", "1",
                                       "--seed", "3", "--round-limit", limit, "--record", "kept")
                self.assertEqual(run.returncode, status, run.stderr)
                if status == 2:
                    self.assertEqual(run.stderr, "tallowmere: --round-limit takes a number of "
                                     "seconds above 0 and below 1e12, not '%s'\n" % limit)
                else:
                    played = self.run_program("--replay", "kept/game-1-seed-3.tmr", "--headless")
                    self.assertEqual(played.returncode, 0, played.stderr)

    def test_a_missing_replay_is_named(self):
        played = self.run_program("--replay", "nowhere.tmr", "--headless")
        self.assertEqual(played.returncode, 2)
        self.assertIn("'nowhere.tmr'", played.stderr)


if __name__ == "__main__":
    unittest.main()

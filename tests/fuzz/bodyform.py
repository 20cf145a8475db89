"""Turns a replay file into the input the replay body fuzz target takes: the
header's counts, then the body inflated.

    bodyform.py REPLAY OUTPUT"""

import struct
import sys
import zlib

MAGIC = b"TALLOWRP"
# After the version: settings length, players, humans, round seeds, frames
# and checksums, then the body's length and the packed length.
COUNTS = struct.Struct("<IBBIIIQQ")


def main(replay_path, output_path):
    with open(replay_path, "rb") as replay:
        whole = replay.read()
    version_end = len(MAGIC) + 4 + 1 + whole[len(MAGIC) + 4]
    counts_end = version_end + COUNTS.size
    body = zlib.decompress(whole[counts_end:])
    with open(output_path, "wb") as output:
        output.write(whole[version_end:counts_end - 16] + body)


if __name__ == "__main__":
    main(*sys.argv[1:])

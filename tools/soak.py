"""Soak run: the real game in a window on a private Xvfb, played by scripted keys for a
long time (30 minutes by default) while its resident memory is sampled.

    python3 tools/soak.py [--minutes 30] [--binary build/tesmar] [--csv soak.csv]

After a first long drive to the right (--first-drive seconds, so that every package
lands within reach) and setting the tower down, the play loops through what a player
does: open the menu, move the selector, order, wait out the descent and the pick-up,
drive with the machine, set it down, extend the arms, drive back, retract the arms.
The keys are pressed blind, as a player who does not look would press them, so the
game passes through every lasting state in many orders. VmRSS is read from
/proc/<pid>/status after each round (at most every --sample-seconds); the summary
compares the sample after the first round with the last and gives the peak. Results
for the record go to docs/reliability.md.
"""

import argparse
import csv
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import harness  # noqa: E402


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for process %d" % pid)


def play_round(game, round_number):
    """One order from menu to placement, with some driving and arm moves around it."""
    server = game.server
    game.tap("x")                         # open the menu (from Idle)
    for key in ("Right", "Right", "Left"):
        game.tap(key)
    game.tap("Return")                    # order
    # The descent reads no key: once the game has read the Return, wait until the
    # planet view is back. A blind key that missed leaves it there all along.
    game.wait_for_frames()
    harness.wait_until(lambda: harness.shows_oxygen_bar(game.screenshot()), 60, interval=0.2)
    # Far enough right, every package lands within reach and is picked up at once.
    direction, back = ("Right", "Left") if round_number % 2 else ("Left", "Right")
    server.hold(direction, 2)             # drive with the machine in the arms
    game.tap("space")                     # set the machine down
    game.tap("space")                     # arms out
    server.hold(back, 2)                  # drive back with the arms out
    game.tap("space")                     # arms in


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--binary", default="build/tesmar")
    parser.add_argument("--csv", default=None, help="write every sample here")
    parser.add_argument("--sample-seconds", type=float, default=5)
    parser.add_argument("--first-drive", type=float, default=300, help="seconds")
    parser.add_argument("--shot", default=None, help="screenshot of the last frame, as PNG")
    args = parser.parse_args()

    server = harness.XServer()
    game = harness.Game(server, os.getcwd(), binary=os.path.abspath(args.binary))
    samples = []  # (seconds since start, rounds played, VmRSS in KiB)
    started = time.monotonic()
    last_sample = -args.sample_seconds
    rounds = 0
    try:
        game.tap("space")  # title
        game.tap("space")  # intro: the robot holds the tower
        # With the frame rate of a software renderer the landscape scrolls slowly: drive
        # right until every landing spot is within reach, then set the tower down.
        server.key_down("Right")
        time.sleep(args.first_drive)
        server.key_up("Right")
        game.tap("space")  # the tower stands
        # At least one round, so that a run shorter than the first drive has a sample.
        while rounds == 0 or time.monotonic() - started < args.minutes * 60:
            play_round(game, rounds)
            rounds += 1
            now = time.monotonic() - started
            if now - last_sample >= args.sample_seconds:
                samples.append((round(now, 1), rounds, rss_kib(game.process.pid)))
                last_sample = now
                print("%7.1f s  round %4d  VmRSS %7d KiB" % samples[-1], flush=True)
            if not game.running():
                raise AssertionError("the game ended during the soak:\n" + game.stderr()[-2000:])
        if args.shot:
            game.screenshot(args.shot)
        code = game.close()
    finally:
        game.stop()
        server.close()

    if args.csv:
        with open(args.csv, "w", newline="") as out:
            writer = csv.writer(out)
            writer.writerow(["seconds", "rounds", "vmrss_kib"])
            writer.writerows(samples)
    warm = samples[1:] or samples  # from the second round on
    first, last = warm[0][2], warm[-1][2]
    peak = max(s[2] for s in warm)
    print("exit code %d after %d rounds in %.1f min" % (code, rounds, samples[-1][0] / 60))
    print("VmRSS from the second round on: first %d KiB, last %d KiB, peak %d KiB, change %+d KiB"
          % (first, last, peak, last - first))
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

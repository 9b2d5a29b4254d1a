"""Frame rate of the browser build in headless Chromium: serves build/web/site, opens
a page (by default a busy level played by the autoplayer) and reads the
game's frame counter over real seconds, with the CPU time the page's
renderer and the GPU process (software GL) spent per frame, at each pixel
ratio asked for (a phone's is 3), in fresh browsers, with the medians.
Busy machines lower the frame rate; the CPU time per frame moves less.

Usage: frame_rate.py SITE_DIR [--query Q] [--seconds S] [--size WxH] [--ratio R...] [--runs N]"""
import argparse
import os
import statistics
import tempfile
import time

from browser import Browser, serve

TICKS = os.sysconf("SC_CLK_TCK")


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def process_kind(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
            # Chromium's children rewrite theirs as one line.
            flags = cmdline.read().replace(b"\0", b" ").split()
    except OSError:
        return None
    for flag in flags:
        if flag.startswith(b"--type="):
            kind = flag[7:].decode()
            return "gpu" if kind == "gpu-process" else kind
    return "browser"


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])
    return total / TICKS


def measure(build_dir, query, seconds, width, height, ratio):
    """One fresh browser: frames per second over the window and, by process
    kind, CPU per frame (ms) and share of a core (%)."""
    with serve(build_dir) as site, tempfile.TemporaryDirectory() as profile, \
            Browser(profile, width, height, ratio) as browser:
        page = browser.page(site + "/index.html?" + query)
        page.wait_for_text("first-frame", "", 60)
        kinds = {}
        for pid in descendants(browser.pid):
            kinds.setdefault(process_kind(pid), []).append(pid)
        time.sleep(2)  # past the start-up's compilation and first uploads
        cpu_from = {kind: cpu_seconds(pids) for kind, pids in kinds.items()}
        frames_from, wall_from = page.evaluate("Module.tessFrames"), time.monotonic()
        while time.monotonic() - wall_from < seconds:
            time.sleep(1)
        frames = page.evaluate("Module.tessFrames") - frames_from
        wall = time.monotonic() - wall_from
        result = {"fps": frames / wall, "state": page.text_of("state")}
        for kind in ("renderer", "gpu"):
            if kind in kinds:
                spent = cpu_seconds(kinds[kind]) - cpu_from[kind]
                result[kind] = (1000 * spent / max(frames, 1), 100 * spent / wall)
        return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--query", default="level=93&seed=5&autoplay")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--ratio", type=float, nargs="+", default=[1, 2, 3])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    width, height = (int(n) for n in args.size.split("x"))
    print("load average %.2f %.2f %.2f" % os.getloadavg())
    for ratio in args.ratio:
        runs = []
        for _ in range(args.runs):
            run = measure(args.build_dir, args.query, args.seconds, width, height, ratio)
            runs.append(run)
            print("  ratio %g: %.1f frames/s; %s" % (ratio, run["fps"], "; ".join(
                "%s %.1f ms/frame %.0f%%" % (kind, *run[kind])
                for kind in ("renderer", "gpu") if kind in run)))
        line = "ratio %g (%dx%d pixels), median of %d: %.1f frames/s" % (
            ratio, round(width * ratio), round(height * ratio), len(runs),
            statistics.median(run["fps"] for run in runs))
        for kind in ("renderer", "gpu"):
            if all(kind in run for run in runs):
                line += "; %s %.1f ms CPU per frame, %.0f%% of a core" % (
                    kind, statistics.median(run[kind][0] for run in runs),
                    statistics.median(run[kind][1] for run in runs))
        print(line)
    print("load average %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main()

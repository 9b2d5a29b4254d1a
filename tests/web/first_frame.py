"""How long a phone waits for the game: the site served on 127.0.0.1 (with its
precompressed copies, as a real host serves them) and loaded in headless
Chromium with a fresh profile on three networks; prints the first frame's
time from navigation and the bytes fetched before it, medians of the runs.

    python3 tests/web/first_frame.py build/web/site [--runs 5]
"""
import argparse
import statistics
import tempfile

from browser import Browser, site_server

# (name, megabits per second down, latency in ms); None is no throttling.
NETWORKS = [("unthrottled", None, 0), ("9 Mbit/s, 60 ms", 9, 60), ("1.6 Mbit/s, 150 ms", 1.6, 150)]
# What the page transferred up to its first frame, headers included.
BYTES_BEFORE = """(function (until) {
  return performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .filter((entry) => entry.responseEnd <= until)
      .reduce((sum, entry) => sum + entry.transferSize, 0);
})(%d)"""


def one_load(url, network):
    _, megabits, latency = network
    with tempfile.TemporaryDirectory() as profile, Browser(profile, 390, 844, 3) as browser:
        page = browser.page("about:blank")
        if megabits:
            page.throttle(megabits, latency)
        page.navigate(url)
        first = int(page.wait_for_text("first-frame", "", 120))
        return first, page.evaluate(BYTES_BEFORE % (first + 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    with site_server(args.site) as server:
        url = server.url + "/index.html?consent=refuse"
        for network in NETWORKS:
            loads = [one_load(url, network) for _ in range(args.runs)]
            times = [ms for ms, _ in loads]
            sizes = [size for _, size in loads]
            print("%-20s first frame median %6d ms (%s); fetched before it median %d bytes"
                  % (network[0], statistics.median(times), " ".join(str(t) for t in times),
                     statistics.median(sizes)))


if __name__ == "__main__":
    main()

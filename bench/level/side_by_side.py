#!/usr/bin/env python3
"""Times commands side by side on a loaded machine: the commands take turns, RUNS rounds, and each
one's median wall time is reported with its ratio to the first (the reference) and the load average.
Each command is a shell line given as one argument. Usage: side_by_side.py RUNS REFERENCE OTHER..."""
import os
import statistics
import subprocess
import sys
import time

runs = int(sys.argv[1])
commands = sys.argv[2:]
times = {command: [] for command in commands}
for _ in range(runs):
    for command in commands:
        start = time.monotonic()
        subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times[command].append(time.monotonic() - start)
print(f"load average before/after: {os.getloadavg()[0]:.1f} ({os.cpu_count()} cores), {runs} rounds")
reference = statistics.median(times[commands[0]])
for command in commands:
    median = statistics.median(times[command])
    print(f"{median * 1000:9.1f} ms median (min {min(times[command]) * 1000:.1f})  x{median / reference:.2f}  {command}")

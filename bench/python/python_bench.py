#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What calling from Python costs: the module's run beside the batch tool's,
a Python loop of single ticks, and a horizon sweep on a two-worker Dask
cluster beside one worker. Figures, not a test: each is the median of
--repeat runs, to be read beside the machine's load (printed first).

    PYTHONPATH=build/python python3 bench/python/python_bench.py \\
        [--batch build/batch/trefomat-batch] [--repeat 5] [--only NAME]
"""

import argparse
import inspect
import os
import statistics
import subprocess
import sys
import time
import warnings

import trefomat


def median_seconds(work, repeat):
    times = []
    for _ in range(repeat):
        begin = time.perf_counter()
        work()
        times.append(time.perf_counter() - begin)
    return statistics.median(times), min(times)


def show(name, seconds):
    median, fastest = seconds
    print(f"{name:58s} {median:8.4f} s  (fastest {fastest:.4f} s)")
    return median


def bench_run(args):
    ticks = 100_000
    batch = [args.batch, "run", "--ticks", str(ticks), "--output", os.devnull]
    subprocess.run(batch, check=True)  # warm the page cache
    module = show(f"trefomat.run(ticks={ticks})",
                  median_seconds(lambda: trefomat.run(ticks=ticks), args.repeat))
    tool = show(f"trefomat-batch run --ticks {ticks} --output /dev/null",
                median_seconds(lambda: subprocess.run(batch, check=True), args.repeat))
    print(f"{'module / batch tool':58s} {module / tool:8.3f}x  (target 1.2x or less)")


def bench_tick(args):
    ticks = 100_000

    def loop():
        s = trefomat.Simulation()
        for _ in range(ticks):
            s.tick()
        return s

    seconds = show(f"Simulation.tick() in a Python loop, {ticks} times",
                   median_seconds(loop, args.repeat))
    print(f"{'per tick':58s} {seconds / ticks * 1e6:8.3f} us  (target 0.5 s in all)")


def horizon_sweep():
    """Enough runs that the scheduler's cost is small beside them."""
    offsets = [f"{m}e-{e}" for e in range(2, 14) for m in (1, 2, 3, 5, 7)]
    return dict(offset_x=offsets, precision=["double", "extended", "digits:30"])


def bench_dask(args):
    if "client" not in inspect.signature(trefomat.horizon).parameters:
        print("horizon through Dask: this module's horizon takes no client=")
        return
    from dask.distributed import Client, LocalCluster

    sweep = horizon_sweep()
    runs = len(sweep["offset_x"]) * len(sweep["precision"])
    # The table a worker's share makes is the one machine's: checked once,
    # so that a fast figure is not one of a wrong table.
    alone = trefomat.horizon(**sweep, jobs=1)
    show(f"horizon, {runs} runs, in this process on one thread",
         median_seconds(lambda: trefomat.horizon(**sweep, jobs=1), args.repeat))
    medians = {}
    for workers in (1, 2):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                          dashboard_address=None) as cluster, Client(cluster) as client:
            # The first call imports the module on the workers.
            if not trefomat.horizon(**sweep, client=client).equals(alone):
                sys.exit(f"horizon through {workers} workers differs from one machine's")
            medians[workers] = show(
                f"horizon, {runs} runs, LocalCluster of {workers} (1 thread each)",
                median_seconds(lambda: trefomat.horizon(**sweep, client=client), args.repeat))
    print(f"{'two workers / one':58s} {medians[1] / medians[2]:8.3f}x  (target 1.6x or more)")


BENCHES = {"run": bench_run, "tick": bench_tick, "dask": bench_dask}


def main():
    # The measurements warn of offsets below a precision's resolution: not
    # what is timed here.
    warnings.simplefilter("ignore", RuntimeWarning)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--batch", default=os.path.join("build", "batch", "trefomat-batch"))
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--only", choices=sorted(BENCHES), action="append")
    args = parser.parse_args()
    print(f"trefomat {trefomat.__version__} from {os.path.dirname(trefomat.__file__)}; "
          f"load {os.getloadavg()[0]:.2f}; {len(os.sched_getaffinity(0))} of "
          f"{os.cpu_count()} processors to run on")
    for name in args.only or BENCHES:
        BENCHES[name](args)
    return 0


if __name__ == "__main__":
    sys.exit(main())

# SPDX-License-Identifier: GPL-3.0-or-later
"""horizon, lyapunov, law and echo against the batch tool's tables and
key/value lines: the same numbers as its text gives them, the same command
line, its refusals as ValueError."""

import _thread
import decimal
import io
import math
import os
import subprocess
import threading

import pandas
import pytest

import trefomat

BATCH = os.environ["TREFOMAT_BATCH"]
ENV = dict(os.environ, LC_ALL="C", LANG="C")


def batch(*args):
    done = subprocess.run([BATCH, *args], capture_output=True, env=ENV,
                          check=False, text=True)
    return done


def table(*args):
    """The batch tool's table and its "# command" line."""
    out = batch(*args)
    assert out.returncode == 0, out.stderr
    command = next(line[len("# command "):] for line in out.stdout.splitlines()
                   if line.startswith("# command "))
    frame = pandas.read_csv(io.StringIO(out.stdout), sep="\t", comment="#",
                            keep_default_na=False, dtype=str)
    return frame, command


def recorded(*args):
    """What the batch tool records above its table: the build and the
    command, as "# key value" lines."""
    out = batch(*args)
    assert out.returncode == 0, out.stderr
    return dict(line[2:].split(" ", 1) for line in out.stdout.splitlines()
                if line.startswith("# "))


def keys(*args):
    out = batch(*args)
    assert out.returncode == 0, out.stderr
    return dict(line.split("\t", 1) for line in out.stdout.splitlines())


def text(x, digits=6):
    """A figure as the batch tool writes it."""
    if isinstance(x, bool):
        return "yes" if x else "no"
    if isinstance(x, int):
        return str(x)
    if math.isnan(x):
        return "nan"
    if math.isinf(x):
        return "inf" if x > 0 else "-inf"
    return f"{x:.{digits}g}"


def same_number(ours, theirs):
    """A value stored in the run's precision against its exact text: the
    text read as float64 is the value rounded to float64. A time since a
    later start is a long double written with fewer digits: it is within half
    the text's last digit and the float64's rounding of it."""
    if theirs == "never":
        return ours == math.inf
    if ours == pytest.approx(float(theirs), rel=1e-15, abs=0):
        return True
    written = decimal.Decimal(theirs)
    half = decimal.Decimal(1).scaleb(written.as_tuple().exponent) / 2
    return abs(decimal.Decimal(ours) - written) <= half + abs(
        decimal.Decimal(ours)) * decimal.Decimal(2) ** -53


def assert_frame(ours, theirs, exact=(), figures=(), ints=()):
    assert list(ours.columns) == list(theirs.columns)
    assert len(ours) == len(theirs)
    for name in ours.columns:
        for a, b in zip(ours[name], theirs[name]):
            if name in exact:
                assert same_number(a, b), (name, a, b)
            elif name in figures:
                assert text(a) == b, (name, a, b)
            elif name in ints:
                assert str(int(a)) == b, (name, a, b)
            else:
                assert text(a) == b if not isinstance(a, str) else a == b, \
                    (name, a, b)


HORIZONS = [
    ({"offset_x": [0.1, 0.001], "precision": ["single", "double"],
      "ticks": 3000},
     ["--offset-x", "0.1", "--offset-x", "0.001", "--precision", "single",
      "--precision", "double", "--ticks", "3000"]),
    ({"offset_x": "0", "offset_y": ["1e-3"], "precision": "extended",
      "threshold": 5, "ticks": 2000},
     ["--offset-x", "0", "--offset-y", "1e-3", "--precision", "extended",
      "--threshold", "5", "--ticks", "2000"]),
    ({"offset_x": 0.01, "precision": "digits:30", "ticks": 2000,
      "start": "60,40,1,0.5,140,43,-1,0.25", "from_": 50},
     ["--offset-x", "0.01", "--precision", "digits:30", "--ticks", "2000",
      "--start", "60,40,1,0.5,140,43,-1,0.25", "--from", "50"]),
]


@pytest.mark.parametrize(("options", "args"), HORIZONS)
def test_horizon_is_the_batch_tools_table(options, args):
    theirs, command = table("horizon", *args)
    ours = trefomat.horizon(jobs=2, **options)
    assert_frame(ours, theirs, exact=("offset_x", "offset_y", "horizon"))
    assert ours.attrs == recorded("horizon", *args)


@pytest.mark.parametrize(("summary", "spacing"), [
    (False, None), (True, None), (False, 700), (True, "700")])
def test_horizon_ensemble_is_the_batch_tools_table(summary, spacing):
    args = ["--ensemble", "4", "--radius", "0.01", "--radius", "1e-5",
            "--precision", "single", "--precision", "double", "--seed", "3",
            "--ticks", "3000"] + (["--summary"] if summary else [])
    more = {}
    if spacing is not None:
        args += ["--spacing", str(spacing), "--from", "50"]
        more = {"spacing": spacing, "from_": 50}
    theirs, command = table("horizon", *args)
    ours = trefomat.horizon(ensemble=4, radius=[0.01, "1e-5"],
                            precision=["single", "double"], seed=3,
                            ticks=3000, summary=summary, **more)
    if summary:
        assert_frame(ours, theirs, exact=("radius",), ints=("runs", "never"))
    else:
        assert_frame(ours, theirs, exact=("radius", "from", "offset_x",
                                          "offset_y", "horizon"),
                     ints=("run",))
    assert ours.attrs["command"] == command


LYAPUNOVS = [
    ({"time": 2000}, ["--time", "2000"]),
    ({"time": 1000, "interval": 5, "delta": "1e-6", "precision": "extended",
      "seed": 2, "start": "60,40,1,0.5,140,43,-1,0.25"},
     ["--time", "1000", "--interval", "5", "--delta", "1e-6", "--precision",
      "extended", "--seed", "2", "--start", "60,40,1,0.5,140,43,-1,0.25"]),
    ({"time": 500, "spectrum": True, "transient": 100},
     ["--time", "500", "--spectrum", "--transient", "100"]),
]


@pytest.mark.parametrize(("options", "args"), LYAPUNOVS)
def test_lyapunov_gives_the_batch_tools_keys(options, args):
    theirs = keys("lyapunov", *args)
    ours = trefomat.lyapunov(**options)
    assert list(ours) == list(theirs)
    for name, value in ours.items():
        if isinstance(value, (int, str)):
            assert str(value) == theirs[name], name
        elif name == "time":
            assert text(value, 12) == theirs[name]
        elif theirs[name] == "none":
            assert math.isnan(value)
        else:
            assert text(value) == theirs[name], name


@pytest.mark.parametrize(("options", "args", "digits"), [
    ({"blocks": 4}, ["--blocks", "4"], {"to": 12, "lambda": 6}),
    ({"blocks": 20, "histogram": 3}, ["--blocks", "20", "--histogram", "3"],
     {"from": 6, "to": 6, "blocks": 6}),
])
def test_lyapunov_blocks_are_the_batch_tools_table(options, args, digits):
    theirs, command = table("lyapunov", "--time", "1000", *args)
    ours = trefomat.lyapunov(time=1000, **options)
    for name, d in digits.items():
        assert [text(x, d) for x in ours[name]] == list(theirs[name]), name
    assert ours.attrs["command"] == command


LAW = {"decades": (3, 5), "ensemble": 2, "references": 2, "digits": [20, 25],
       "ticks": 4000, "jobs": 2}
LAW_ARGS = ["--decades", "3..5", "--ensemble", "2", "--references", "2",
            "--digits", "20,25", "--ticks", "4000", "--jobs", "2"]


@pytest.mark.parametrize(("options", "args"), [
    ({}, []), ({"across_spacing": 300}, ["--across-spacing", "300"])])
@pytest.mark.filterwarnings("ignore:law. --across-spacing")
def test_law_gives_the_batch_tools_keys_and_points(options, args):
    theirs = keys("law", *LAW_ARGS, *args, "--lambda", "0.0123")
    ours = trefomat.law(**LAW, **options, lambda_=0.0123)
    assert list(ours) == list(theirs)
    for name, value in ours.items():
        if name == "across_floor":
            assert same_number(value, theirs[name])
        else:
            assert (str(value) if isinstance(value, (int, str))
                    else text(value)) == theirs[name], name
    points, command = table("law", *LAW_ARGS, *args, "--tsv")
    ours = trefomat.law(**LAW, **options, tsv=True)
    assert_frame(ours, points, ints=("runs", "never", "reference"))
    assert ours.attrs["command"] == command


ECHOES = [
    ({"time": [2000, 1000], "precision": ["single", "double"]},
     ["--time", "2000", "--time", "1000", "--precision", "single",
      "--precision", "double"]),
    ({"time": 500, "offset_x": 0, "offset_y": "1e-4", "precision": "digits:30",
      "threshold": 1},
     ["--time", "500", "--offset-x", "0", "--offset-y", "1e-4",
      "--precision", "digits:30", "--threshold", "1"]),
    ({"horizon": True, "step": 100, "max_time": 3000,
      "precision": ["single", "double"]},
     ["--horizon", "--step", "100", "--max-time", "3000", "--precision",
      "single", "--precision", "double"]),
]


@pytest.mark.parametrize(("options", "args"), ECHOES)
def test_echo_is_the_batch_tools_table(options, args):
    theirs, command = table("echo", *args)
    ours = trefomat.echo(jobs=2, **options)
    if options.get("horizon"):
        assert list(ours["precision"]) == list(theirs["precision"])
        assert [("never" if math.isinf(h) else str(int(h)))
                for h in ours["echo_horizon"]] == list(theirs["echo_horizon"])
    else:
        assert_frame(ours, theirs, exact=("return_1", "return_2"),
                     ints=("time",))
    assert ours.attrs["command"] == command


REFUSALS = [
    (trefomat.horizon, {"threshold": 0}, ["horizon", "--threshold", "0"]),
    (trefomat.horizon, {"precision": "quad"}, ["horizon", "--precision",
                                               "quad"]),
    (trefomat.horizon, {"from_": "1e30"}, ["horizon", "--from", "1e30"]),
    (trefomat.horizon, {"ticks": 10**12}, ["horizon", "--ticks",
                                           str(10**12)]),
    (trefomat.horizon, {"start": "50,50,1e30,0,150,60,0,0"},
     ["horizon", "--start", "50,50,1e30,0,150,60,0,0"]),
    (trefomat.horizon, {"ensemble": 3}, ["horizon", "--ensemble", "3"]),
    (trefomat.lyapunov, {"time": 1005}, ["lyapunov", "--time", "1005"]),
    (trefomat.lyapunov, {"spectrum": True, "interval": 10},
     ["lyapunov", "--spectrum", "--interval", "10"]),
    (trefomat.lyapunov, {"transient": 3000}, ["lyapunov", "--transient",
                                             "3000"]),
    (trefomat.horizon, {"seed": 1}, ["horizon", "--seed", "1"]),
    (trefomat.echo, {"horizon": True, "time": 1000},
     ["echo", "--horizon", "--time", "1000"]),
    (trefomat.echo, {"step": 10}, ["echo", "--step", "10"]),
    (trefomat.law, {"time": 1e6, "lambda_": 0.01},
     ["law", "--time", "1e6", "--lambda", "0.01"]),
    (trefomat.lyapunov, {"delta": 1}, ["lyapunov", "--delta", "1"]),
    (trefomat.lyapunov, {"spectrum": True, "precision": "single"},
     ["lyapunov", "--spectrum", "--precision", "single"]),
    (trefomat.lyapunov, {"time": 1e12}, ["lyapunov", "--time", "1e12"]),
    (trefomat.echo, {"time": 15}, ["echo", "--time", "15"]),
    (trefomat.echo, {"time": 10**9, "precision": "digits:300"},
     ["echo", "--time", str(10**9), "--precision", "digits:300"]),
    (trefomat.law, {"references": 0}, ["law", "--references", "0"]),
    (trefomat.law, {"decades": (4, 4)}, ["law", "--decades", "4..4"]),
    (trefomat.law, {"ensemble": 10**6}, ["law", "--ensemble", str(10**6)]),
    (trefomat.law, {"from_": 1e25}, ["law", "--from", "1e25"]),
    (trefomat.law, {"time": 5}, ["law", "--time", "5"]),
    (trefomat.law, {"across_spacing": -1}, ["law", "--across-spacing", "-1"]),
    (trefomat.law, {"ensemble": 0, "across_spacing": 10},
     ["law", "--ensemble", "0", "--across-spacing", "10"]),
    (trefomat.horizon, {"spacing": 100}, ["horizon", "--spacing", "100"]),
    (trefomat.horizon, {"ensemble": 2, "radius": 0.01, "spacing": -1},
     ["horizon", "--ensemble", "2", "--radius", "0.01", "--spacing", "-1"]),
    (trefomat.horizon, {"ensemble": 2, "radius": 0.01, "spacing": 1e12},
     ["horizon", "--ensemble", "2", "--radius", "0.01", "--spacing", "1e12"]),
    (trefomat.lyapunov, {"histogram": 3}, ["lyapunov", "--histogram", "3"]),
    (trefomat.lyapunov, {"blocks": 4, "histogram": 0},
     ["lyapunov", "--blocks", "4", "--histogram", "0"]),
    (trefomat.run, {"start": "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1e40",
                    "precision": "single"},
     ["run", "--start", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1e40"]),
    (trefomat.step, {"start": "60,40,1e20,0,140,43,0,0"},
     ["step", "--start", "60,40,1e20,0,140,43,0,0"]),
]


@pytest.mark.parametrize(("function", "options", "args"), REFUSALS)
def test_refusals_are_the_batch_tools_words(function, options, args):
    out = batch(*args)
    assert out.returncode == 2, out.stdout
    message = out.stderr.splitlines()[0].removeprefix("trefomat-batch: ")
    with pytest.raises(ValueError) as refused:
        function(**options)
    assert str(refused.value) == message


def test_a_state_refuses_offsets_beside_it():
    state = trefomat.Simulation().state_text().replace("\t", ",")
    out = batch("run", "--start", state, "--offset-x", "0.1")
    message = out.stderr.splitlines()[0].removeprefix("trefomat-batch: ")
    for make in (lambda: trefomat.run(start=state, offset_x=0.1),
                 lambda: trefomat.step(start=state, offset_y=0),
                 lambda: trefomat.Simulation(start=state, offset_x=0.2)):
        with pytest.raises(ValueError, match=message):
            make()
    assert trefomat.run(start=state, ticks=3) == trefomat.run(start=state,
                                                              ticks=3)


@pytest.mark.parametrize("work", [
    lambda: trefomat.horizon(precision="digits:200", ticks=10**6, jobs=1,
                             offset_x=[0.1] * 8),
    lambda: trefomat.lyapunov(time=1e9, precision="digits:40"),
])
def test_ctrl_c_interrupts_a_long_measurement(work):
    with pytest.raises(KeyboardInterrupt):
        threading.Timer(0.3, _thread.interrupt_main).start()
        work()


def test_provenance_is_what_the_batch_tool_records():
    build = recorded("lyapunov", "--time", "100", "--blocks", "1")
    del build["command"]
    assert trefomat.provenance() == build
    assert build["version"] == trefomat.__version__


@pytest.mark.parametrize(("function", "options", "args"), [
    (trefomat.horizon, {"offset_x": ["1e-9", 0.1], "ticks": 100},
     ["horizon", "--offset-x", "1e-9", "--offset-x", "0.1", "--ticks", "100"]),
    (trefomat.horizon, {"ensemble": 2, "radius": "1e-20", "ticks": 100,
                        "precision": "double"},
     ["horizon", "--ensemble", "2", "--radius", "1e-20", "--ticks", "100",
      "--precision", "double"]),
    (trefomat.run, {"ticks": 1, "offset_y": "1e-9"},
     ["run", "--ticks", "1", "--offset-y", "1e-9"]),
    (trefomat.echo, {"time": 10, "offset_x": "1e-30", "precision": "double"},
     ["echo", "--time", "10", "--offset-x", "1e-30", "--precision",
      "double"]),
])
def test_offsets_the_precision_loses_warn_as_the_batch_tool(function, options,
                                                            args):
    expected = [line.removeprefix("trefomat-batch: ")
                for line in batch(*args).stderr.splitlines()]
    assert expected
    with pytest.warns(RuntimeWarning) as warned:
        function(**options)
    assert [str(w.message) for w in warned] == expected


SMALL_LAW = {"decades": (3, 4), "ensemble": 1, "references": 2,
             "digits": [20, 25], "lambda_": 0.01}
SMALL_LAW_ARGS = ["law", "--decades", "3..4", "--ensemble", "1",
                  "--references", "2", "--digits", "20,25", "--lambda", "0.01"]


@pytest.mark.parametrize(("options", "args", "error", "status"), [
    ({"threshold": 0.05}, ["--threshold", "0.05"], ValueError, 2),
    ({"ticks": 10}, ["--ticks", "10"], RuntimeError, 1),
])
def test_law_refuses_what_it_finds_only_from_the_references(options, args,
                                                             error, status):
    out = batch(*SMALL_LAW_ARGS, *args)
    assert out.returncode == status
    message = out.stderr.splitlines()[-1].removeprefix("trefomat-batch: ")
    with pytest.raises(error) as refused:
        trefomat.law(**SMALL_LAW, **options)
    assert str(refused.value) == message

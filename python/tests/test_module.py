# SPDX-License-Identifier: GPL-3.0-or-later
"""The module against the batch tool it stands for: the same bytes, the same
refusals, and a Simulation that logs what run and step log."""

import _thread
import os
import subprocess
import threading

import numpy
import pytest

import trefomat

BATCH = os.environ["TREFOMAT_BATCH"]
# The batch tool reads the offsets with the full stop and the regional
# separator; in the C locale the full stop alone, as the module does.
ENV = dict(os.environ, LC_ALL="C", LANG="C")


def batch(*args):
    return subprocess.run([BATCH, *args], capture_output=True, env=ENV,
                          check=False)


def batch_options(**options):
    args = []
    for name, value in options.items():
        if value is True:
            args.append("--" + name)
        else:
            args += ["--" + name.replace("_", "-"), str(value)]
    return args


def test_version_is_the_batch_tools():
    assert batch("--version").stdout.decode().split()[-1] == trefomat.__version__


RUNS = [
    {},
    {"ticks": 400, "divergence": True},
    {"ticks": 300, "offset_x": "0.001", "precision": "double"},
    {"ticks": 300, "offset_x": 0, "offset_y": 0.001, "precision": "extended"},
    {"ticks": 200, "offset_x": 1e-20, "separator": ","},
    {"ticks": 150, "offset_x": "-2.5e-1", "precision": "digits:30",
     "separator": "\u00b7"},
    {"ticks": 150, "divergence": True, "precision": "digits:30"},
    {"ticks": 0},
]


@pytest.mark.parametrize("options", RUNS)
def test_run_prints_the_batch_tools_bytes(options):
    expected = batch("run", *batch_options(**options))
    assert expected.returncode == 0
    assert trefomat.run(**options).encode() == expected.stdout


STEPS = [
    {},
    {"count": 40, "offset_x": 0.1},
    {"count": 40, "offset_x": "0", "offset_y": "1e-3", "precision": "double"},
    {"count": 25, "precision": "extended", "separator": ","},
    {"count": 25, "offset_x": 0.3, "precision": "digits:30"},
]


@pytest.mark.parametrize("options", STEPS)
def test_step_prints_the_batch_tools_bytes(options):
    expected = batch("step", *batch_options(**options))
    assert expected.returncode == 0
    assert trefomat.step(**options).encode() == expected.stdout


@pytest.mark.parametrize("precision", ["single", "double", "digits:30"])
def test_simulation_logs_what_run_logs(precision):
    simulation = trefomat.Simulation(precision=precision, offset_x=0.01)
    simulation.tick(250)
    lines = trefomat.run(ticks=250, offset_x=0.01, precision=precision)
    assert simulation.log == lines.split("\r\n")[:-1]
    assert simulation.target == 2501
    assert simulation.time == simulation.target


@pytest.mark.parametrize("precision", ["single", "extended", "digits:30"])
def test_simulation_stands_where_step_logged_last(precision):
    simulation = trefomat.Simulation(precision=precision)
    simulation.step(30)
    last = trefomat.step(count=30, precision=precision).split("\r\n")[-2]
    fields = [float(f) for f in last.split("\t")]
    assert simulation.time == pytest.approx(fields[0], rel=1e-14)
    assert simulation.positions.shape == (4, 2)
    assert simulation.positions.dtype == numpy.float64
    assert simulation.positions.ravel().tolist() == pytest.approx(
        fields[1:], rel=1e-14)


def test_reversal_brings_the_balls_back():
    simulation = trefomat.Simulation()
    start = simulation.positions
    velocities = simulation.velocities
    simulation.tick(50)
    simulation.reverse()
    # Reversed at 501, the leg began at 0: the balls are due back at 1002.
    simulation.run_until(1002)
    assert simulation.time == 1002
    assert numpy.abs(simulation.positions - start).max() < 1e-2
    assert numpy.abs(simulation.velocities + velocities).max() < 1e-2


def test_state_text_has_every_digit():
    simulation = trefomat.Simulation(precision="digits:40")
    simulation.tick(3)
    fields = simulation.state_text().split("\t")
    assert len(fields) == 2 + 4 * 4
    assert max(len(f.lstrip("-").replace(".", "")) for f in fields) > 30


BAD = [
    ("run", {"ticks": -1}),
    ("run", {"ticks": "12a"}),
    ("step", {"count": -3}),
    ("run", {"offset_x": "abc"}),
    ("run", {"offset_y": "0,1"}),
    ("run", {"offset_x": "1e-9999"}),
    ("run", {"offset_x": "1e9999"}),
    ("run", {"offset_x": float("nan")}),
    ("step", {"offset_x": 500}),
    ("step", {"offset_y": -40.0}),
    ("run", {"offset_x": "x" * 60}),
    ("run", {"precision": "quad"}),
    ("step", {"precision": "digits:19"}),
    ("run", {"separator": "12"}),
    ("run", {"separator": "\u2028"}),
    ("step", {"separator": "e"}),
    ("run", {"start": "1,2,3"}),
    ("run", {"start": "-40,0,1,0,40,0,1,0"}),
    ("step", {"start": "-40,0,1,0,40,0,x,0"}),
    ("run", {"start": "-40,0,0,0,40,0,0,0"}),
    ("run", {"start": "-40,0,1e-60,0,40,0,1,0"}),
    ("step", {"start": ",".join(["-1"] + ["0"] * 17)}),
]


@pytest.mark.parametrize(("command", "options"), BAD)
def test_refusals_are_the_batch_tools(command, options):
    refused = batch(command, *batch_options(**options))
    assert refused.returncode == 2
    message = refused.stderr.decode().splitlines()[0]
    assert message.startswith("trefomat-batch: ")
    with pytest.raises(ValueError) as e:
        getattr(trefomat, command)(**options)
    assert str(e.value) == message[len("trefomat-batch: "):]


@pytest.mark.parametrize("options", [{"offset_x": "abc"}, {"precision": "quad"},
                                     {"offset_x": 500}])
def test_simulation_refuses_as_run_does(options):
    with pytest.raises(ValueError) as run_refused:
        trefomat.run(**options)
    with pytest.raises(ValueError) as refused:
        trefomat.Simulation(**options)
    assert str(refused.value) == str(run_refused.value)


@pytest.mark.parametrize("work", [
    lambda: trefomat.run(ticks=10**12),
    lambda: trefomat.step(count=10**12),
    lambda: trefomat.Simulation().tick(10**12),
    lambda: trefomat.Simulation(precision="double").run_until(1e15),
])
def test_ctrl_c_interrupts_a_long_loop(work):
    with pytest.raises(KeyboardInterrupt):
        threading.Timer(0.2, _thread.interrupt_main).start()
        work()


STATE_RUNS = [
    ("run", {"ticks": 40, "precision": "single"}),
    ("run", {"ticks": 40, "precision": "double", "offset_x": "0.001"}),
    ("run", {"ticks": 30, "precision": "extended",
             "start": "60,40,1,0.5,140,43,-1,0.25"}),
    ("run", {"ticks": 20, "precision": "digits:30"}),
    ("step", {"count": 25, "precision": "single",
              "start": "60,40,1,0.5,140,43,-1,0.25"}),
    ("step", {"count": 25, "precision": "double"}),
    ("step", {"count": 25, "precision": "extended"}),
    ("step", {"count": 25, "precision": "digits:30"}),
]


@pytest.mark.parametrize(("command", "options"), STATE_RUNS)
def test_state_is_the_batch_tools_bytes(command, options):
    expected = batch(command, "--state", *batch_options(**options))
    assert expected.returncode == 0
    assert getattr(trefomat, command)(state=True, **options).encode() == \
        expected.stdout


def last_state(ticks, precision):
    out = batch("run", "--state", "--ticks", str(ticks), "--precision",
                precision)
    return out.stdout.decode().splitlines()[-1].split("\t")


@pytest.mark.parametrize("precision",
                         ["single", "double", "extended", "digits:30"])
def test_simulation_stands_where_state_ends(precision):
    simulation = trefomat.Simulation(precision=precision)
    simulation.tick(60)
    line = last_state(60, precision)
    assert simulation.state_text().split("\t") == line
    assert list(simulation.state) == line
    if precision in ("single", "double"):
        balls = numpy.array([float(v) for v in line[2:]]).reshape(4, 4)
        assert numpy.array_equal(simulation.positions, balls[:, 0:2])
        assert numpy.array_equal(simulation.velocities, balls[:, 2:4])


@pytest.mark.parametrize("precision", ["single", "double", "extended"])
def test_a_state_given_back_goes_on_exactly(precision):
    whole = trefomat.run(777, precision=precision, state=True).splitlines()
    first = trefomat.Simulation(precision=precision)
    first.tick(500)
    assert first.state_text() == whole[500]
    rest = trefomat.run(277, precision=precision, state=True,
                        start=",".join(first.state))
    assert rest.splitlines()[1:] == whole[501:]
    numbers = [float(v) if precision != "extended" else v
               for v in first.state]
    second = trefomat.Simulation(precision=precision, start=numbers)
    second.tick(277)
    assert second.state_text() == whole[777]

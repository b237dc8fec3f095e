# SPDX-License-Identifier: GPL-3.0-or-later
"""Trefomat's billiard from Python: trefomat-batch's run and step, one run
to drive tick by tick, and the measurements horizon, lyapunov, law and echo
as pandas tables and dicts.

The options have the batch tool's names, defaults and messages: a value it
refuses raises ValueError with the words it prints after "trefomat-batch: ".
An offset is the text as typed on its command line, or a number, taken by
its shortest repr ("0.1" for 0.1). The offsets are read with the full stop
alone, whatever the regional settings.
"""

import numbers
import os
import unicodedata

from . import _trefomat

__version__ = _trefomat.__version__
__all__ = ["run", "step", "Simulation", "horizon", "lyapunov", "law", "echo",
           "provenance", "__version__"]


class _Default(float):
    """An offset's default, told apart from the same value given: a state
    given to start refuses offsets given beside it, as the batch tool does."""

    def __new__(cls, text):
        value = float.__new__(cls, text)
        value.text = text
        return value

    def __repr__(self):
        return self.text


class _DefaultInt(int):
    """A whole number's default, told apart from the same number given."""


_OFFSET_X = _Default("0.1")
_OFFSET_Y = _Default("0")

# The categories the batch tool refuses as a separator: control and format
# characters, surrogates, unassigned code points and line separators.
_REFUSED_CATEGORIES = {"Cc", "Cf", "Cs", "Cn", "Zl", "Zp"}


def _count(option, value):
    """A whole number of 0 or more, as the batch tool reads --ticks."""
    if isinstance(value, str):
        digits = value[1:] if value[:1] in ("+", "-") else value
        ok = (digits != "" and digits.isascii() and digits.isdigit()
              and not (value[0] == "-" and int(digits) != 0)
              and int(digits) < 2**63)
        if ok:
            return int(digits)
    elif isinstance(value, numbers.Integral) and not isinstance(value, bool):
        if 0 <= value < 2**63:
            return int(value)
    else:
        raise TypeError(f"{option.lstrip('-')} takes an int or its text, "
                        f"not {type(value).__name__}")
    raise ValueError(
        f'{option} takes a whole number of 0 or more, not "{value}"')


def _offset(value, axis):
    """The offset's text as the command line would have it."""
    if isinstance(value, _Default):
        text = value.text
    elif isinstance(value, str):
        text = value
    elif isinstance(value, numbers.Integral) and not isinstance(value, bool):
        text = str(int(value))
    elif isinstance(value, numbers.Real) and not isinstance(value, bool):
        text = repr(float(value))
    else:
        raise TypeError(f"offset_{axis} takes a str or a number, "
                        f"not {type(value).__name__}")
    _trefomat.check_offset_part(text, axis)
    return text


def _start(value):
    """--start's text: a str as typed, or a sequence of numbers (each by its
    shortest repr, as an offset) joined with commas; None for none."""
    if value is None or isinstance(value, str):
        return value
    if not isinstance(value, (list, tuple)):
        raise TypeError(f"start takes a str or a sequence of numbers, "
                        f"not {type(value).__name__}")
    texts = []
    for v in value:
        if isinstance(v, str):
            texts.append(v)
        elif isinstance(v, numbers.Integral) and not isinstance(v, bool):
            texts.append(str(int(v)))
        elif isinstance(v, numbers.Real) and not isinstance(v, bool):
            texts.append(repr(float(v)))
        else:
            raise TypeError(f"start takes numbers or their texts, "
                            f"not {type(v).__name__}")
    return ",".join(texts)


def _precision(value):
    if not isinstance(value, str):
        raise TypeError(f"precision takes a str, not {type(value).__name__}")
    _trefomat.check_precision(value)
    return value


def _separator(value):
    """The code point of the separator, as the batch tool checks it."""
    if not isinstance(value, str):
        raise TypeError(f"separator takes a str, not {type(value).__name__}")
    if (len(value) == 1 and value not in "0123456789+-eE \ufffd"
            and unicodedata.category(value) not in _REFUSED_CATEGORIES):
        return ord(value)
    if "\ufffd" in value:
        raise ValueError("--separator takes one character in UTF-8, not bytes "
                         "that are no UTF-8 (or U+FFFD)")
    raise ValueError("--separator takes one character that is not a digit, "
                     "sign, E, space, control character or line separator")


def _given(offset_x, offset_y):
    return not (isinstance(offset_x, _Default) and isinstance(offset_y, _Default))


def run(ticks=1000, divergence=False, offset_x=_OFFSET_X, offset_y=_OFFSET_Y,
        precision="single", separator=".", start=None, state=False):
    """What `trefomat-batch run` prints with these options: the position log
    (or with divergence the distance record, with state the state after each
    tick) after one press of Start/Stop and `ticks` animation ticks, lines
    ending in CR LF. start is --start: the first game's eight numbers or a
    state line's 18, which goes on from there."""
    n = _count("--ticks", ticks)
    if state and divergence:
        raise ValueError("--state and --divergence exclude each other")
    x = _offset(offset_x, "x")
    y = _offset(offset_y, "y")
    p = _precision(precision)
    sep = _separator(separator)
    return _trefomat.run(n, bool(divergence), bool(state), _start(start), x,
                         y, _given(offset_x, offset_y), p, sep).decode()


def step(count=1, offset_x=_OFFSET_X, offset_y=_OFFSET_Y, precision="single",
         separator=".", start=None, state=False):
    """What `trefomat-batch step` prints: the header, the start line and
    `count` event steps (with state the state after each), lines ending in
    CR LF; start as run's."""
    n = _count("--count", count)
    x = _offset(offset_x, "x")
    y = _offset(offset_y, "y")
    p = _precision(precision)
    sep = _separator(separator)
    return _trefomat.step(n, bool(state), _start(start), x, y,
                          _given(offset_x, offset_y), p, sep).decode()


class Simulation(_trefomat.Simulation):
    """One run of the two games from the start scene with the offset, as the
    window drives it: tick() is one tick of the → button (the first starts
    the run as Start/Stop does), step() one event step, reverse() reverses
    time. The values are float64 copies of what the precision stores."""

    def __init__(self, precision="single", offset_x=_OFFSET_X,
                 offset_y=_OFFSET_Y, start=None):
        x = _offset(offset_x, "x")
        y = _offset(offset_y, "y")
        super().__init__(_precision(precision), x, y,
                         _given(offset_x, offset_y), _start(start))

    @property
    def state(self):
        """The 18 numbers of state_text() as exact decimal texts: the clock,
        the target, then x, y, vx, vy of each ball."""
        return tuple(self.state_text().split("\t"))


# ---- The measurements.

def provenance():
    """What a result records beside its command: a dict with the version."""
    return dict(_trefomat.provenance())


def _number(option, value):
    """A number option's text, as the command line would have it: a str as
    typed, an int as its digits, a float by its shortest repr."""
    if isinstance(value, str):
        return value
    if isinstance(value, numbers.Integral) and not isinstance(value, bool):
        return str(int(value))
    if isinstance(value, numbers.Real) and not isinstance(value, bool):
        return repr(float(value))
    raise TypeError(f"{option.lstrip('-')} takes a number or its text, "
                    f"not {type(value).__name__}")


def _several(value):
    """One value or a list or tuple of them, as a list."""
    return list(value) if isinstance(value, (list, tuple)) else [value]


def _jobs(jobs):
    if jobs is None:
        return max(1, os.cpu_count() or 1)
    if (not isinstance(jobs, numbers.Integral) or isinstance(jobs, bool)
            or not 1 <= jobs <= 1024):
        raise ValueError(
            f'--jobs takes a whole number from 1 to 1024, not "{jobs}"')
    return int(jobs)


def _start_game(value):
    """--start of the measurements: the first game's eight numbers."""
    return _start(value)


def _frame(result):
    """A table of the extension as a DataFrame, its command and version in
    attrs."""
    import pandas
    frame = pandas.DataFrame(dict(result["columns"]))
    frame.attrs.update(_trefomat.provenance())
    frame.attrs["command"] = result["command"]
    return frame


def _horizon_part(options, part, parts):
    """One part of a horizon sweep, as a worker of a Dask cluster runs it."""
    return _trefomat.horizon(**options, part=part, parts=parts)


def horizon(offset_x=_OFFSET_X, offset_y=_OFFSET_Y, precision="single",
            threshold=10, ticks=20000, jobs=None, ensemble=0, radius=(),
            seed=_DefaultInt(1), summary=False, spacing=_Default("0"),
            start=None, from_=0, client=None):
    """`trefomat-batch horizon`: the predictability horizon of every
    combination of offset_x, offset_y and precision (each one value or a
    list), or with ensemble=M of M runs per radius in directions drawn from
    seed (summary=True: their statistics per precision and radius).

    A DataFrame with the command's columns; the offsets and horizons are
    float64 of the values the runs used; a horizon never reached within
    ticks is inf, one whose run ended in an error NaN (with its message as a
    RuntimeWarning). from_ is --from; with ensemble, spacing=S starts run i
    from the first game at from_ + i S, a state of its own (a from column).
    attrs hold version and command, the command line trefomat-batch records
    for the same table.

    client: a dask.distributed Client; the runs are spread over its workers
    (as many parts as it has threads, each on one thread), and the table is
    the same as on one machine. Not with summary=True, whose statistics are
    summed in one place."""
    options = dict(
        offset_x=[_offset(x, "x") for x in _several(offset_x)],
        offset_y=[_offset(y, "y") for y in _several(offset_y)],
        precision=[_precision(p) for p in _several(precision)],
        threshold=_number("--threshold", threshold),
        ticks=_count("--ticks", ticks), jobs=_jobs(jobs),
        ensemble=_count("--ensemble", ensemble),
        radius=[_number("--radius", r) for r in _several(radius)],
        seed=_count("--seed", seed), summary=bool(summary),
        spacing=_number("--spacing", spacing), start=_start_game(start), from_=_number("--from", from_))
    if options["ensemble"] == 0:
        for name in ("radius", "seed", "summary", "spacing"):
            given = {"radius": options["radius"],
                     "seed": not isinstance(seed, _DefaultInt),
                     "summary": summary,
                     "spacing": not isinstance(spacing, _Default)}[name]
            if given:
                raise ValueError(f"--{name} needs --ensemble")
    else:
        if not options["radius"]:
            raise ValueError("--ensemble needs --radius")
        for name, value in (("--offset-x", offset_x), ("--offset-y", offset_y)):
            if not isinstance(value, _Default):
                raise ValueError(f"{name} does not combine with --ensemble")
    if client is None:
        return _frame(_trefomat.horizon(**options, part=0, parts=1))
    if summary:
        raise ValueError("client= does not combine with summary=True: each "
                         "worker would summarise its part")
    parts = max(1, sum(client.nthreads().values()))
    worker = dict(options, jobs=1)
    futures = client.map(_horizon_part, [worker] * parts, range(parts),
                         [parts] * parts, pure=False)
    results = client.gather(futures)
    # Part k holds the rows k, k + parts, ...: dealt back in that order.
    columns = {name: [] for name in results[0]["columns"]}
    longest = max(len(next(iter(r["columns"].values()))) for r in results)
    for i in range(longest):
        for r in results:
            values = r["columns"]
            if i < len(next(iter(values.values()))):
                for name in columns:
                    columns[name].append(values[name][i])
    return _frame({"columns": columns, "command": results[0]["command"]})


def lyapunov(time=1e6, interval=_Default("10"), delta=None,
             precision="double", spectrum=False, transient=_Default("3000"),
             seed=1, blocks=None, histogram=None, start=None):
    """`trefomat-batch lyapunov`: the largest Lyapunov exponent of the first
    game by the two-copy method, or with spectrum=True all eight. A dict of
    the command's keys (lambda, stderr, doubling_time, time, events, or the
    spectrum's lambda_1 ... time_per_disc_collision) with version and
    command; with blocks=N a DataFrame of each block's exponents, and with
    histogram=B too of how many fall in each of B bins of equal width (from,
    to, blocks). A standard error the batch tool gives as "none" (a single
    block) is NaN."""
    if spectrum:
        for name, given in (("--interval", not isinstance(interval, _Default)),
                            ("--delta", delta is not None)):
            if given:
                raise ValueError(
                    f"option {name} does not apply to lyapunov --spectrum")
    elif not isinstance(transient, _Default):
        raise ValueError("option --transient applies to lyapunov --spectrum "
                         "only")
    n = 0 if blocks is None else _count("--blocks", blocks)
    if blocks is not None and n < 1:
        raise ValueError("--blocks takes 1 or more")
    bins = 0
    if histogram is not None:
        if blocks is None:
            raise ValueError("--histogram counts the --blocks: give both")
        if spectrum:
            raise ValueError(
                "option --histogram does not apply to lyapunov --spectrum")
        bins = _count("--histogram", histogram)
        if not 1 <= bins <= 100000:
            raise ValueError("--histogram takes a whole number of bins from 1 "
                             "to 100000")
    result = _trefomat.lyapunov(
        _number("--time", time), _number("--interval", interval),
        None if delta is None else _number("--delta", delta),
        _precision(precision), bool(spectrum),
        _number("--transient", transient), _count("--seed", seed), n, bins,
        _start_game(start))
    if "columns" in result:
        return _frame(result)
    return dict(result)


def _law_reference(options, k):
    """Reference k of law alone, as a worker of a Dask cluster makes it."""
    return _trefomat.law(*options, only=k)


def law(decades=(3, 14), ensemble=100, seed=1, references=16, spacing=30000,
        across_spacing=0, start=None, from_=0, precision="extended", digits=None, threshold=10,
        ticks=20000, jobs=None, time=_Default("1e6"), lambda_=None,
        tsv=False, client=None):
    """`trefomat-batch law`: how much predictable time a digit buys, from K
    references. decades=(A, B) is --decades A..B, digits a list of numbers
    of digits (default 20, 25, ..., 100), from_ --from, lambda_ --lambda,
    across_spacing --across-spacing (run i of each decade from the first game
    at its reference's start + i across_spacing).
    A dict of the command's keys (across_per_decade ... across_floor, inf
    for "never") with version and command; with tsv=True a DataFrame of the
    points of both sweeps. Too few points for a slope raise RuntimeError
    with the batch tool's words.

    client: a dask.distributed Client; each reference is a task of its
    workers (on one thread), made from its own index as on one machine, and
    the references are combined here in their order: the same dict or table
    as without client."""
    if not isinstance(time, _Default) and lambda_ is not None:
        raise ValueError("--time and --lambda are alternatives: give one")
    a, b = decades
    digits = list(range(20, 101, 5)) if digits is None else _several(digits)
    options = (
        _count("--decades", a), _count("--decades", b),
        _count("--ensemble", ensemble), _count("--seed", seed),
        _count("--references", references), _number("--spacing", spacing),
        _number("--across-spacing", across_spacing),
        _start_game(start), _number("--from", from_), _precision(precision),
        [_count("--digits", d) for d in digits],
        _number("--threshold", threshold), _count("--ticks", ticks),
        _jobs(jobs), _number("--time", time),
        None if lambda_ is None else _number("--lambda", lambda_), bool(tsv))
    if client is None:
        result = _trefomat.law(*options)
    else:
        # Each worker on one thread: its cluster counts the threads.
        worker = options[:13] + (1,) + options[14:]
        count = options[4]
        futures = client.map(_law_reference, [worker] * count, range(count),
                             pure=False)
        done = [f["reference"] for f in client.gather(futures)]
        result = _trefomat.law(*options, done=done)
    if "columns" in result:
        return _frame(result)
    return dict(result)


def echo(time=_DefaultInt(1000), precision="single", offset_x=_OFFSET_X,
         offset_y=_OFFSET_Y, start=None, threshold=10, horizon=False,
         step=_DefaultInt(10), max_time=_DefaultInt(20000), jobs=None):
    """`trefomat-batch echo`: for every precision and forward time (each one
    value or a list; times whole multiples of 10), the timed run reversed
    and run back as long again: each game's return distance and whether the
    first game's lies below threshold. With horizon=True the echo horizon of
    each precision on the grid of step up to max_time (inf: "never"). A
    DataFrame with the command's columns, version and command in attrs."""
    def whole_time(option, value):
        t = _count(option, value)
        if t < 10 or t % 10 != 0 or t > 10**9:
            raise ValueError(f'{option} takes a whole multiple of 10 (a tick) '
                             f'from 10 to 1e9, not "{value}"')
        return t
    if horizon and not isinstance(time, _DefaultInt):
        raise ValueError("option --time does not apply to echo --horizon")
    if not horizon:
        for name, value in (("--step", step), ("--max-time", max_time)):
            if not isinstance(value, _DefaultInt):
                raise ValueError(
                    f"option {name} applies to echo --horizon only")
    times = [whole_time("--time", t) for t in _several(time)]
    return _frame(_trefomat.echo(
        times, [_precision(p) for p in _several(precision)],
        _offset(offset_x, "x"), _offset(offset_y, "y"), _start_game(start),
        _number("--threshold", threshold), bool(horizon),
        whole_time("--step", step), whole_time("--max-time", max_time),
        _jobs(jobs)))

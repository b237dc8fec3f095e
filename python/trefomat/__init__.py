# SPDX-License-Identifier: GPL-3.0-or-later
"""Trefomat's billiard from Python: trefomat-batch's run and step, and one
run to drive tick by tick.

The options have the batch tool's names, defaults and messages: a value it
refuses raises ValueError with the words it prints after "trefomat-batch: ".
An offset is the text as typed on its command line, or a number, taken by
its shortest repr ("0.1" for 0.1). The offsets are read with the full stop
alone, whatever the regional settings.
"""

import numbers
import unicodedata

from . import _trefomat

__version__ = _trefomat.__version__
__all__ = ["run", "step", "Simulation", "__version__"]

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
    if isinstance(value, str):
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


def run(ticks=1000, divergence=False, offset_x=0.1, offset_y=0,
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
                         y, p, sep).decode()


def step(count=1, offset_x=0.1, offset_y=0, precision="single",
         separator=".", start=None, state=False):
    """What `trefomat-batch step` prints: the header, the start line and
    `count` event steps (with state the state after each), lines ending in
    CR LF; start as run's."""
    n = _count("--count", count)
    x = _offset(offset_x, "x")
    y = _offset(offset_y, "y")
    p = _precision(precision)
    sep = _separator(separator)
    return _trefomat.step(n, bool(state), _start(start), x, y, p,
                          sep).decode()


class Simulation(_trefomat.Simulation):
    """One run of the two games from the start scene with the offset, as the
    window drives it: tick() is one tick of the → button (the first starts
    the run as Start/Stop does), step() one event step, reverse() reverses
    time. The values are float64 copies of what the precision stores."""

    def __init__(self, precision="single", offset_x=0.1, offset_y=0,
                 start=None):
        x = _offset(offset_x, "x")
        y = _offset(offset_y, "y")
        super().__init__(_precision(precision), x, y, _start(start))

    @property
    def state(self):
        """The 18 numbers of state_text() as exact decimal texts: the clock,
        the target, then x, y, vx, vy of each ball."""
        return tuple(self.state_text().split("\t"))

# -*- coding: utf-8 -*-
"""Recording window wrappers over the `wx` double."""

import recorder


def build_recorded(obj, base, args, kwargs, own_keywords=()):
    """Log obj's construction as called, then build its `wx` base
    silently, without the wrapper's own keywords `own_keywords`."""
    recorder.record(obj, '__init__', args, kwargs)
    rest = dict((k, v) for k, v in kwargs.items() if k not in own_keywords)
    with recorder.silenced():
        base.__init__(obj, *args, **rest)

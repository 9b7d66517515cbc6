# -*- coding: utf-8 -*-
"""One run of the sweep, in a fresh interpreter with the injector preloaded:

    child.py GROUP SIDE INDEX MODE N

loads the group's module on that side, sends one earlier error through it,
prepares path INDEX of paths.PATHS, runs it with allocations failing (MODE 1:
the Nth allocation of the path; 2: every one from the Nth on; N 0: none,
counted only), then, with memory back, measures what it left: the recursion
budget, a repeat of the path, the objects the collector tracks and the
reference counts of the inputs. Prints one line of JSON and exits 0; any
other end is the process's death.

A loop that never ends is stopped by the CPU time limit (SIGXCPU), a wait
that never ends by an alarm (SIGALRM).
"""
import ctypes
import gc
import json
import resource
import signal
import sys

import paths

CPU_SECONDS = 2
WALL_SECONDS = 60


def recursion_budget():
    """How deep a Python function can recurse from here."""
    depth = [0]

    def down():
        depth[0] += 1
        down()
    try:
        down()
    except RuntimeError:
        pass
    return depth[0]


def origin(tb):
    """(file, line, function) of the innermost entry of a traceback, if any."""
    while tb is not None and tb.tb_next is not None:
        tb = tb.tb_next
    return tb and (tb.tb_frame.f_code.co_filename, tb.tb_lineno, tb.tb_frame.f_code.co_name)


def main(group, side, index, mode, n):
    resource.setrlimit(resource.RLIMIT_CPU, (CPU_SECONDS, CPU_SECONDS + 1))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    signal.alarm(WALL_SECONDS)
    injector = ctypes.CDLL(None)
    arm, disarm = injector.oom_arm, injector.oom_disarm
    arm.restype = disarm.restype = None
    module = paths.PREPARE[group](paths.load(group, side))
    prepare = paths.PATHS[index][2]
    try:
        paths.EARLIER[group](module)
    except Exception:
        sys.exc_clear()
    gc.collect()
    budget = recursion_budget()

    run = prepare(module)
    raised = where = None
    arm(mode, n)
    try:
        result = run()
    except BaseException as error:
        disarm()
        raised, result, where = type(error).__name__, None, origin(sys.exc_info()[2])
        del error
    disarm()
    record = dict(seen=injector.oom_seen(), failed=injector.oom_failed(), raised=raised, where=where,
                  result=paths.summary(group, result))
    del run, result
    sys.exc_clear()
    paths.cleanup(group)
    gc.collect()
    record["budget"] = [budget, recursion_budget()]

    run = prepare(module)
    try:
        record["repeat"] = paths.summary(group, run())
    except Exception as error:
        record["repeat"] = "raised %s: %s" % (type(error).__name__, error)
    del run
    sys.exc_clear()
    paths.cleanup(group)
    gc.collect()
    record["objects"] = len(gc.get_objects())
    record["references"] = sum(sys.getrefcount(item) for item in paths.inputs(group, module))
    sys.stdout.write(json.dumps(record) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))

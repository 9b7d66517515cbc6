# -*- coding: utf-8 -*-
"""Puts the `wx` double and the host stand-ins first on sys.path."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DOUBLE = os.path.join(REPO, 'tests', 'window', 'double')
RECORDING_HOST = os.path.join(DOUBLE, 'host')
HOST = os.path.join(REPO, 'standins', 'host')
PICTURES = os.path.join(HOST, 'Quimbra', 'imagenes')
TOOLS = os.path.join(HOST, 'tools')

for _path in (HOST, DOUBLE):
    if _path in sys.path:
        sys.path.remove(_path)
    sys.path.insert(0, _path)

# -*- coding: utf-8 -*-
"""Fixed data for the catalogue's tests, read once at import.

rutaBD      RECORDING_RUTA_BD (default "recording.sqlite"; only passed on,
            never opened).
fabricante  RECORDING_FABRICANTE decoded as UTF-8 (default u"recording").

Run two processes with two values to see them reach the table names.
"""

import os

rutaBD = os.environ.get("RECORDING_RUTA_BD", "recording.sqlite")

fabricante = os.environ.get("RECORDING_FABRICANTE", "recording").decode("utf-8")

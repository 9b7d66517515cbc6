# -*- coding: utf-8 -*-
"""Recording translation: each _C(text) call is logged under
"idiomaComplemento"; it returns table.get(text, text). Tests fill `table`
(emptied by recorder.reset())."""

import recorder

table = {}


def _C(text):
    recorder.record('idiomaComplemento', '_C', (text,))
    return table.get(text, text)


recorder.on_reset(table.clear)

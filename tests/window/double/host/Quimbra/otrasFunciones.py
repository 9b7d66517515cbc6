# -*- coding: utf-8 -*-
"""Recording name check, logged under "otrasFunciones".

It answers as the host's does (the first object of the list whose `nombre`
equals the name, else None), unless a test sets `answer` to something
other than NO_ANSWER: then that is returned (until recorder.reset())."""

import recorder

NO_ANSWER = object()
answer = NO_ANSWER


def OnComprobarNombresConjuntosOAlternativas(*args, **kwargs):
    recorder.record('otrasFunciones',
                    'OnComprobarNombresConjuntosOAlternativas', args, kwargs)
    if answer is not NO_ANSWER:
        return answer
    listadoObjetos, name = args
    for obj in listadoObjetos or ():
        if getattr(obj, 'nombre', None) == name:
            return obj
    return None


@recorder.on_reset
def _restore():
    global answer
    answer = NO_ANSWER

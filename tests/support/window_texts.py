# -*- coding: utf-8 -*-
"""The naming window's texts, as the window hands them to `_C`.

The one list of what the window is expected to say: the window suites
(tests/window), the GUI tests (tests/gui), the demo's walk-through
(demo/guion.py) and the check kit's walk-through (check/walk.py) all take
their texts from here. The window module (src/ventanaTituloMedidas) and its
plain rendering (plain/ventanaTituloMedidas.py) write their own, which these
check; a text changed there and not here fails those tests with both texts
shown.
"""

SET_TITLE = u"Nombre del conjunto de medidas de mejora"
ALTERNATIVE_TITLE = u"Nombre de la alternativa"
# the caption over the name box; in alternative mode the title's own text
SET_CAPTION = u"Nombre del conjunto de\nmedidas de mejora"
# the proposed name in alternative mode, with the date and time
PATTERN = u"Alternativa %s"
ACCEPT_TIP = u"Aceptar"
CANCEL_TIP = u"Cancelar"
EMPTY_SET = u"Indique un nombre para el conjunto de medidas de mejora"
EMPTY_ALTERNATIVE = u"Indique un nombre para la alternativa"
TAKEN_SET = (u"Revise el nombre del conjunto de mejoras definido ya que ya existe "
             u"un conjunto de medidas de mejora con el mismo nombre")
TAKEN_ALTERNATIVE = (u"Revise el nombre de la alternativa definida ya que ya existe una "
                     u"alternativa con el mismo nombre")
# the caption of every warning box
WARNING = u"Aviso"

# Every text, each once.
TEXTS = (ALTERNATIVE_TITLE, SET_TITLE, SET_CAPTION, PATTERN, ACCEPT_TIP, CANCEL_TIP,
         EMPTY_ALTERNATIVE, EMPTY_SET, TAKEN_SET, TAKEN_ALTERNATIVE, WARNING)

# By mode, the truth of vg.obraNueva: false a set, true an alternative.
TITLE = {False: SET_TITLE, True: ALTERNATIVE_TITLE}
CAPTION = {False: SET_CAPTION, True: ALTERNATIVE_TITLE}
EMPTY = {False: EMPTY_SET, True: EMPTY_ALTERNATIVE}
TAKEN = {False: TAKEN_SET, True: TAKEN_ALTERNATIVE}

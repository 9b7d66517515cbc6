# -*- coding: utf-8 -*-
"""OnAceptar: every outcome, as a table of cases, with the exact calls and
their interleaving, and the failures that it lets through."""

import unittest

from fixture import (WindowCase, Flag, NeverDifferent, EqualToTrue, EqualName, E, Ref, T,
                     V, BOX, VG, LANG, OTHERS, ZELQUA, CHECK, EMPTY_ALTERNATIVE,
                     EMPTY_SET, TAKEN_SET, TAKEN_ALTERNATIVE, WARNING,
                     current_log, otrasFunciones, app_objects, recorder, vg, wx)

MODE = E(VG, 'getattr', 'obraNueva')
CLOSING = [E(V, 'MakeModal', False), E(V, 'Destroy'), E('opener', 'MakeModal', True)]
WIZARD = [E('opener', 'cargarWizardConjuntoOAlternativa')]
FROM_BASE_CASE = [E(VG, 'getattr', 'alternativa'),
                  E('Alternativa#1', 'crearAlternativaDesdeCasoBase'),
                  E(VG, 'getattr', 'alternativa'),
                  E('Alternativa#1', 'calculoCalificacion')]
APPLY = FROM_BASE_CASE + [E(VG, 'getattr', 'alternativaCopia'),
                          E('copy', 'aplicarACasoBase'),
                          E(ZELQUA, 'actualizarPanelesAlternativas'),
                          E(ZELQUA, 'cargarAlternativasBorvik')]
CLOSE_SCREEN = [E('opener', 'funcionCerrarPantalla')]
NO_COPY = [E(VG, 'setattr', 'alternativaCopia', None)]
LISTING = FROM_BASE_CASE + [E('BodyPanel#1', 'OnCargarListadoAlternativas')]


def WITHOUT_CLOSE_SCREEN():
    return app_objects.Opener(with_close_function=False)


def reads(message):
    """Steps 1 and 2: the plain read, then the validating read."""
    return [E(BOX, 'GetValue'), MODE, E(LANG, '_C', message),
            E(BOX, 'GetValue', mensajeError=T(message))]


def name_check(name):
    """Step 3: the name checked against the list."""
    return [E(OTHERS, CHECK, Ref('listing'), name)]


def warning(shown, text=None):
    """A warning box showing `shown`; text is the text translated for it."""
    translated = [E(LANG, '_C', text)] if text else []
    return translated + [E(LANG, '_C', WARNING), E('wx', 'MessageBox', shown, T(WARNING))]


def created(name):
    """The new alternative made, tied to the project and named."""
    return [E('Alternativa#1', '__init__'),
            E(VG, 'setattr', 'alternativa', Ref('Alternativa#1')),
            E(VG, 'getattr', 'proyecto'),
            E(VG, 'getattr', 'alternativa'),
            E('Alternativa#1', 'setattr', 'proyecto', Ref('project')),
            E(VG, 'getattr', 'alternativa'),
            E('Alternativa#1', 'setattr', 'nombre', name)]


def free_name(name):
    """An accepted alternative: read, checked, created, closed."""
    return (reads(EMPTY_ALTERNATIVE) + name_check(name) + [MODE] + created(name) +
            CLOSING)


def case(description, log, flags, text=u'Nuevo', **options):
    """One row: the truth values vg.obraNueva gives in the handler (the
    first also chose the mode the window was built in), the typed text,
    the expected log, and the options (named_set: the set given; taken:
    names the list already holds; validation: (mensajeError, returned) of
    the validating read; answer: the name check's answer; esProyecto,
    aplicandoProyecto; opener: what makes the opening window; failing:
    (method, whose) of a call made to raise; copy: vg.alternativaCopia)."""
    return dict(description=description, log=log, flags=flags, text=text,
                **options)


CASES = [
    # set mode
    case('set: read refused, what it returned is shown',
         reads(EMPTY_SET) + warning(u'Escriba algo'), (False,),
         validation=(u'falta', u'Escriba algo')),
    case('set: blank name, refused by the box',
         reads(EMPTY_SET) + warning(T(EMPTY_SET)), (False,), text=u'   '),
    case('set: the same name, though taken',
         reads(EMPTY_SET) + name_check(u'Viejo') + [MODE] + CLOSING, (False, False),
         text=u'Viejo', taken=[u'Viejo']),
    case('set: name changed and taken',
         reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE] +
         warning(T(TAKEN_SET), TAKEN_SET), (False, False), taken=[u'Nuevo']),
    case('set: name changed and free',
         reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE] +
         [E('named_set', 'setattr', 'nombre', u'Nuevo')] + CLOSING + WIZARD, (False, False),
         taken=[u'Otro']),
    case('set: the plain read is used, not the validated one',
         reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE] +
         [E('named_set', 'setattr', 'nombre', u'Nuevo')] + CLOSING + WIZARD, (False, False),
         validation=(None, u'Distinto')),
    case('set: a mensajeError whose != None says no',
         reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE] +
         [E('named_set', 'setattr', 'nombre', u'Nuevo')] + CLOSING + WIZARD, (False, False),
         validation=(NeverDifferent(), u'Nuevo')),
    case('set: a name check answer whose != None says no',
         reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE] +
         [E('named_set', 'setattr', 'nombre', u'Nuevo')] + CLOSING + WIZARD, (False, False),
         answer=NeverDifferent()),
    case('set: a name whose != the set\'s name says no',
         reads(EMPTY_SET) + name_check(EqualName(u'Nuevo')) + [MODE] + CLOSING,
         (False, False), text=EqualName(u'Nuevo'), taken=[u'Nuevo']),
    case('set after an alternative read: the flag is read at each test',
         reads(EMPTY_ALTERNATIVE) + name_check(u'Nuevo') + [MODE] +
         [E('named_set', 'setattr', 'nombre', u'Nuevo')] + CLOSING + WIZARD, (True, False)),
    # alternative mode
    case('alternative: read refused',
         reads(EMPTY_ALTERNATIVE) + warning(T(EMPTY_ALTERNATIVE)), (True,), text=u''),
    case('alternative: name taken',
         reads(EMPTY_ALTERNATIVE) + name_check(u'Alt 1') + [MODE, MODE] +
         warning(T(TAKEN_ALTERNATIVE), TAKEN_ALTERNATIVE), (True, True, True),
         text=u'Alt 1', taken=[u'Alt 1']),
    case('alternative: taken, and the flag drops before the warning',
         reads(EMPTY_ALTERNATIVE) + name_check(u'Alt 1') + [MODE, MODE], (True, True, False),
         text=u'Alt 1', taken=[u'Alt 1']),
    case('free alternative, esProyecto False', free_name(u'Nuevo') + WIZARD, (True, True)),
    case('free alternative, esProyecto 0', free_name(u'Nuevo') + WIZARD, (True, True),
         esProyecto=0, aplicandoProyecto=True),
    case('free alternative, project applied',
         free_name(u'Nuevo') + APPLY + CLOSE_SCREEN + NO_COPY, (True, True),
         esProyecto=True, aplicandoProyecto=True),
    case('free alternative, project applied, without funcionCerrarPantalla',
         free_name(u'Nuevo') + APPLY + NO_COPY, (True, True),
         esProyecto=True, aplicandoProyecto=True, opener=WITHOUT_CLOSE_SCREEN),
    case('free alternative, project applied, funcionCerrarPantalla fails',
         free_name(u'Nuevo') + APPLY + CLOSE_SCREEN + NO_COPY, (True, True),
         esProyecto=True, aplicandoProyecto=True,
         failing=('funcionCerrarPantalla', 'opener')),
    case('free alternative, 1 and 1 count as True',
         free_name(u'Nuevo') + APPLY + CLOSE_SCREEN + NO_COPY, (True, True),
         esProyecto=1, aplicandoProyecto=1),
    case('free alternative, esProyecto == True without being True',
         free_name(u'Nuevo') + APPLY + CLOSE_SCREEN + NO_COPY, (True, True),
         esProyecto=EqualToTrue(), aplicandoProyecto=True),
    case('free alternative, project not applied', free_name(u'Nuevo') + LISTING, (True, True),
         esProyecto=True, aplicandoProyecto=False),
    case('free alternative, 1 and 0', free_name(u'Nuevo') + LISTING, (True, True),
         esProyecto=1, aplicandoProyecto=0),
    case('free alternative, esProyecto a text', free_name(u'Nuevo'), (True, True),
         esProyecto=u'x', aplicandoProyecto=True),
    case('free alternative, aplicandoProyecto None', free_name(u'Nuevo'), (True, True),
         esProyecto=True, aplicandoProyecto=None),
]


class AcceptTest(WindowCase):

    def prepare(self, c):
        """The window of case c, with the name typed; the log starts here."""
        self.reset(make_opener=c.get('opener'))
        listing = recorder.label_as([app_objects.NamedSet(n) for n in c.get('taken', ())],
                                    'listing')
        if 'named_set' in c:
            self.named_set = c['named_set']
        else:
            self.named_set = recorder.label_as(app_objects.NamedSet(u'Viejo'), 'named_set')
        arguments = dict(conjuntoOAlternativa=self.named_set)
        for key in ('esProyecto', 'aplicandoProyecto'):
            if key in c:
                arguments[key] = c[key]
        window = self.window(c['flags'][0], listing, **arguments)
        if 'validation' in c:
            window.nombreCuadro.validation = lambda text, m: c['validation']
        if 'answer' in c:
            otrasFunciones.answer = c['answer']
        if 'failing' in c:
            recorder.fail(c['failing'][0], who=c['failing'][1])
        if 'copy' in c:
            with recorder.silenced():
                vg.alternativaCopia = self.copy = c['copy']
        wx.type_into(window.nombreCuadro, c['text'])
        self.flag = Flag(*c['flags'])
        with recorder.silenced():
            vg.obraNueva = self.flag
        return window

    def test_each_outcome(self):
        for c in CASES:
            window = self.prepare(c)
            self.assertIsNone(window.OnAceptar(None), c['description'])
            self.assertEqual(current_log(), c['log'], c['description'])
            self.assertEqual(self.flag.truth_tests, len(c['flags']), c['description'])
            self.check_state(window, c)

    def test_each_outcome_with_only_the_names_classic_2_8_has(self):
        # the window and the host's wrappers are built and run as on the
        # application's classic wxPython 2.8
        with wx.classic_2_8():
            self.test_each_outcome()

    def check_state(self, window, c):
        expected, description = c['log'], c['description']
        closed = E(V, 'Destroy') in expected
        self.assertEqual(wx.state(window)['destroyed'], closed, description)
        self.assertEqual(wx.state(self.opener)['modal'], closed, description)
        renamed = E('named_set', 'setattr', 'nombre', u'Nuevo') in expected
        self.assertEqual(self.named_set.nombre, u'Nuevo' if renamed else u'Viejo', description)
        with recorder.silenced():
            alternative, copy = vg.alternativa, vg.alternativaCopia
        if E('Alternativa#1', '__init__') in expected:
            self.assertEqual((alternative.proyecto, alternative.nombre),
                             (self.project, c['text']), description)
            self.assertIs(alternative.nombre, wx.state(window.nombreCuadro)['value'])
        else:
            self.assertIsNone(alternative, description)
        self.assertIs(copy, None if NO_COPY[0] in expected else self.copy, description)
        # what the window was given stays readable after the close
        self.assertIs(window.conjuntoOAlternativa, self.named_set)
        self.assertIs(window.parent, self.opener)
        self.assertIs(window.esProyecto, c.get('esProyecto', False))

    def test_accept_button_and_event_by_keyword(self):
        c = [c for c in CASES if c['description'] == 'set: name changed and free'][0]
        for press in (lambda v: wx.fire(v.buttonAceptar, wx.EVT_BUTTON),
                      lambda v: v.OnAceptar(event=object())):
            window = self.prepare(c)
            press(window)
            self.assertEqual(current_log(), c['log'])

    def test_failures_are_not_caught(self):
        # (case with its log up to the failure, exception, window closed)
        cases = [
            (case('no set in set mode',
                  reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE], (False, False),
                  named_set=None), AttributeError, False),
            (case('an opener without cargarWizardConjuntoOAlternativa',
                  reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE] +
                  [E('named_set', 'setattr', 'nombre', u'Nuevo')] + CLOSING, (False, False),
                  opener=lambda: wx.Frame(None)), AttributeError, True),
            (case('Destroy fails on closing',
                  reads(EMPTY_SET) + name_check(u'Nuevo') + [MODE] +
                  [E('named_set', 'setattr', 'nombre', u'Nuevo')] + CLOSING[:2], (False, False),
                  failing=('Destroy', V)), RuntimeError, False),
            (case('calculoCalificacion fails', free_name(u'Nuevo') + FROM_BASE_CASE,
                  (True, True),
                  esProyecto=True, aplicandoProyecto=True,
                  failing=('calculoCalificacion', 'Alternativa#1')), RuntimeError, True),
            (case('alternativaCopia None',
                  free_name(u'Nuevo') + FROM_BASE_CASE + [E(VG, 'getattr', 'alternativaCopia')],
                  (True, True), esProyecto=True, aplicandoProyecto=True, copy=None),
             AttributeError, True),
        ]
        for c, exception, closed in cases:
            window = self.prepare(c)
            self.assertRaises(exception, window.OnAceptar, None)
            expected = c['log']
            self.assertEqual(current_log(), expected, c['description'])
            self.assertEqual(wx.state(window)['destroyed'], closed, c['description'])
            self.assertEqual(wx.state(self.opener)['modal'],
                             E('opener', 'MakeModal', True) in expected)
            if self.named_set is not None:
                renamed = E('named_set', 'setattr', 'nombre', u'Nuevo') in expected
                self.assertEqual(self.named_set.nombre, u'Nuevo' if renamed else u'Viejo')
            with recorder.silenced():
                alternative, copy = vg.alternativa, vg.alternativaCopia
            if E('Alternativa#1', '__init__') in expected:
                self.assertEqual(alternative.nombre, u'Nuevo')
            else:
                self.assertIsNone(alternative)
            self.assertIs(copy, self.copy)


if __name__ == '__main__':
    unittest.main()

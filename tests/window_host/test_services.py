# -*- coding: utf-8 -*-
"""The host's project services that the naming window calls."""

import unittest

import paths  # noqa: F401  (sys.path)
from Quimbra import funcionesRelacionZelqua, idiomaComplemento
from Quimbra.idiomaComplemento import _C
from Quimbra.modelsNuevos import Alternativa
from Quimbra.otrasFunciones import OnComprobarNombresConjuntosOAlternativas


class Named(object):
    def __init__(self, name):
        self.nombre = name


class NameCheckTest(unittest.TestCase):
    def test_table(self):
        a, b = Named(u'Alt 1'), Named(u'Alt 2')
        nameless = object()
        cases = [
            ([a, b], u'Alt 2', b),
            ([a, b], u'Alt 3', None),
            ([a, b], u'alt 1', None),
            ([a, Named(u'Alt 1')], u'Alt 1', a),
            ([nameless, a], u'Alt 1', a),
            ([], u'Alt 1', None),
            (None, u'Alt 1', None),
            ((a,), u'Alt 1', a),
        ]
        for items, name, expected in cases:
            self.assertIs(OnComprobarNombresConjuntosOAlternativas(items,
                                                                   name),
                          expected, (items, name))


class AlternativeTest(unittest.TestCase):
    def test_new_and_writable(self):
        alternative = Alternativa()
        self.assertIsNone(alternative.proyecto)
        alternative.proyecto, alternative.nombre = 'P', u'Alt'
        self.assertEqual((alternative.proyecto, alternative.nombre),
                         ('P', u'Alt'))

    def test_from_base_case_rated_and_applied(self):
        alternative = Alternativa()
        alternative.crearAlternativaDesdeCasoBase()
        alternative.calculoCalificacion()
        alternative.aplicarACasoBase()
        self.assertEqual(alternative.historial,
                         ['crearAlternativaDesdeCasoBase',
                          'calculoCalificacion', 'aplicarACasoBase'])
        self.assertIsNotNone(alternative.calificacion)

    def test_rating_before_creating_fails(self):
        alternative = Alternativa()
        self.assertRaises(RuntimeError, alternative.calculoCalificacion)
        self.assertEqual(alternative.historial, [])


class TranslationTest(unittest.TestCase):
    def tearDown(self):
        idiomaComplemento.instalarTabla(None)

    def test_without_a_table_the_text_comes_back(self):
        self.assertEqual(_C(u'Alternativa %s'), u'Alternativa %s')

    def test_with_a_table(self):
        idiomaComplemento.instalarTabla({u'Aviso': u'Warning',
                                         u'Alternativa %s': u'Option %s'})
        for text, expected in [(u'Aviso', u'Warning'),
                                (u'Alternativa %s', u'Option %s'),
                                (u'Aceptar', u'Aceptar')]:
            self.assertEqual(_C(text), expected)
        self.assertEqual(_C(u'Alternativa %s') % u'x', u'Option x')

    def test_a_translation_that_loses_its_marker_is_refused(self):
        for bad in [u'Option', u'Option %s %s', u'Option %d']:
            self.assertRaises(ValueError, idiomaComplemento.instalarTabla,
                              {u'Alternativa %s': bad})
        # the table in force stays as it was
        self.assertEqual(_C(u'Alternativa %s'), u'Alternativa %s')


class HostHandOverTest(unittest.TestCase):
    def test_they_count_and_notify(self):
        seen = []
        funcionesRelacionZelqua.alLlamar(seen.append)
        before = dict(funcionesRelacionZelqua.llamadas)
        funcionesRelacionZelqua.actualizarPanelesAlternativas()
        funcionesRelacionZelqua.cargarAlternativasBorvik()
        funcionesRelacionZelqua.cargarAlternativasBorvik()
        funcionesRelacionZelqua._oyentes.remove(seen.append)
        self.assertEqual(seen, ['actualizarPanelesAlternativas',
                                  'cargarAlternativasBorvik',
                                  'cargarAlternativasBorvik'])
        change = dict((k, funcionesRelacionZelqua.llamadas[k] - before[k])
                      for k in before)
        self.assertEqual(change, {'actualizarPanelesAlternativas': 1,
                                  'cargarAlternativasBorvik': 2})


if __name__ == '__main__':
    unittest.main()

# -*- coding: utf-8 -*-
"""Recording host hand-over, logged under "funcionesRelacionZelqua"."""

import recorder


def actualizarPanelesAlternativas(*args, **kwargs):
    recorder.record('funcionesRelacionZelqua',
                    'actualizarPanelesAlternativas', args, kwargs)


def cargarAlternativasBorvik(*args, **kwargs):
    recorder.record('funcionesRelacionZelqua', 'cargarAlternativasBorvik',
                    args, kwargs)

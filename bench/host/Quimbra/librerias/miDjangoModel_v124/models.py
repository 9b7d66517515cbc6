"""The model library reduced to near-free pieces, for the benchmark: what
the catalogue calls costs almost nothing, so that what is measured is the
catalogue's own work.

Field kinds accept anything and keep nothing. ``Manager.get`` answers
``Manager.respuesta`` (set by the benchmark), whatever it is asked.
``Model.__init__`` keeps its keywords dict as it is; the base row
dictionary is a new empty dict.
"""


class _Campo(object):

    def __init__(self, *args, **kwargs):
        pass


CharField, FloatField, BooleanField, ForeignKey = [
    type(kind, (_Campo,), {}) for kind in ("CharField", "FloatField", "BooleanField", "ForeignKey")]


class Manager(object):
    respuesta = None

    def get(self, **filtros):
        return self.respuesta


class Model(object):
    id = None

    def __init__(self, **valores):
        self.valores = valores

    @property
    def diccionarioTablaSqlite(self):
        return {}

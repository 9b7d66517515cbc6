// The methods of the catalogue's models.
#pragma once
#include "pyl/function.h"
#include "pyl/initialiser.h"
#include "pyl/method_def.h"

namespace catalogue {

// VersionActual.__init__(self, args={}, **kwargs): a true `args` mapping
// takes the place of the keywords.
extern const pyl::InitialiserDef kVersionInit;

// Fabricante.__init__(self, **kwargs): "imagen" reduced to its base name.
extern const pyl::InitialiserDef kFabricanteInit;
// Fabricante.__unicode__: the name.
extern const pyl::MethodDef kFabricanteUnicode;
// Fabricante.diccionarioTablaSqlite: the library's row with "id".
extern const pyl::MethodDef kFabricanteDiccionario;

// __init__(self, **kwargs) of the equipment models: the manufacturer id
// becomes the manufacturer; the heat pumps and the ventilation units then
// turn their flags into booleans.
extern const pyl::InitialiserDef kEquipoInit;
extern const pyl::InitialiserDef kBdcInit;
extern const pyl::InitialiserDef kVentilacionInit;
// __unicode__ of the equipment models: the equipment name.
extern const pyl::MethodDef kEquipoUnicode;
// diccionarioTablaSqlite of the equipment models: the library's row with
// "id" and the manufacturer's id under "fabricante".
extern const pyl::MethodDef kEquipoDiccionario;

}  // namespace catalogue

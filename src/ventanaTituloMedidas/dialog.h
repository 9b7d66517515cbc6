// The methods of DialogCambioNombreProducto, the window in which the user
// names a new set of improvement measures or a new alternative: defs, as
// the toolkit's dispatch and the class call find them (pyl/method_def.h).
#pragma once
#include "pyl/method_def.h"

namespace ventana {

// __init__(self, parent, listadoObjetos, conjuntoOAlternativa=None,
//          nombre=u'', esProyecto=False, aplicandoProyecto=False)
extern const pyl::MethodDef kInit;
// _init_ctrls(self, parent): the controls and their sizers.
extern const pyl::MethodDef kInitCtrls;
// OnCloseWindow(self, event): hands the modal state back and destroys.
extern const pyl::MethodDef kOnCloseWindow;
// OnAceptar(self, event): checks the name and puts it into effect.
extern const pyl::MethodDef kOnAceptar;
// OnCancelar(self, event): closes.
extern const pyl::MethodDef kOnCancelar;

}  // namespace ventana

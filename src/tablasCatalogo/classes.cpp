// The catalogue's classes, declared as data. Each table lists a class body's
// fields in declaration order, with their arguments in the order written;
// tr(...) is a text passed through the translation function `_` when the
// body runs, text(...) a unicode literal used as it stands.
// A row takes at most three arguments, one of them positional; the only float
// it can write is `zero` (number(n) is an int): declarations.h. A new field is
// written in the plain rendering and the tests' BODIES too:
// docs/changing-the-modules.md.
#include "declarations.h"
#include "methods.h"

namespace catalogue {

namespace {

// Rows run top to bottom through declare(): the kind is looked up in the body, then the module,
// and the arguments are evaluated in the order written, stopping at the first empty slot. So
// version is FloatField() with no arguments. A row's __LINE__ is the line of the module's
// traceback entry when that row fails, so moving a row moves the line a failure reports.
const Field kVersionActual[] = {
    {__LINE__, "version", FloatField, {}},
    {__LINE__, "descripcion", CharField, {max_length(500), default_(bytes("")), verbose_name(text(u8"Descripcion"))}},
};

// Each row gets max_length as an int, default as bytes(""), which is a str, and a label. This
// class's row in kClasses comes before Equipo's, which reaches Fabricante by name.
const Field kFabricante[] = {
    {__LINE__, "nombre", CharField, {max_length(500), default_(bytes("")), verbose_name(text(u8"Nombre"))}},
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del fabricante"))}},
};

// class_named("Fabricante") is looked up when the row runs, in Equipo's body first and then in the
// module, so the Fabricante class must already be bound there. This row fills all three argument
// slots, the positional one first. Equipo is FieldsOnly: its body gets these fields only, with no
// objects, rutaBaseDatos or nombreTabla.
const Field kEquipo[] = {
    {__LINE__, "fabricante", ForeignKey, {positional(class_named("Fabricante")), verbose_name(tr(u8"Fabricante")), related_name(bytes("%(class)s"))}},
    {__LINE__, "nombreEquipo", CharField, {max_length(500), verbose_name(tr(u8"Nombre del equipo"))}},
    {__LINE__, "modelo", CharField, {max_length(500), verbose_name(tr(u8"Modelo del equipo"))}},
    {__LINE__, "codigoAS400", CharField, {max_length(500), verbose_name(tr(u8"Codigo AS400 del equipo"))}},
    {__LINE__, "descripcion", CharField, {max_length(1000), verbose_name(tr(u8"Descripción del equipo"))}},
    {__LINE__, "descripcionBreve", CharField, {max_length(1000), verbose_name(tr(u8"Descripción breve del equipo"))}},
    {__LINE__, "descripcionUsuarioFinal", CharField, {max_length(1000), verbose_name(tr(u8"Descripción usuario final del equipo"))}},
    {__LINE__, "descripcionGamaProducto", CharField, {max_length(1000), verbose_name(tr(u8"Descripción gama producto del equipo"))}},
    {__LINE__, "descripcionCatalan", CharField, {max_length(1000), verbose_name(tr(u8"Descripción del equipo en catalán"))}},
    {__LINE__, "descripcionBreveCatalan", CharField, {max_length(1000), verbose_name(tr(u8"Descripción breve del equipo en catalán"))}},
    {__LINE__, "descripcionUsuarioFinalCatalan", CharField, {max_length(1000), verbose_name(tr(u8"Descripción usuario final del equipo en catalán"))}},
    {__LINE__, "descripcionGamaProductoCatalan", CharField, {max_length(1000), verbose_name(tr(u8"Descripción gama producto del equipo en catalán"))}},
    {__LINE__, "fichaTecnica", CharField, {max_length(1000), verbose_name(tr(u8"Enlace ficha técnica"))}},
    {__LINE__, "fichaHomologacion", CharField, {max_length(1000), verbose_name(tr(u8"Enlace ficha homologación"))}},
    {__LINE__, "precio", FloatField, {verbose_name(tr(u8"Precio (€)"))}},
    {__LINE__, "orden", FloatField, {verbose_name(tr(u8"Orden"))}},
};

// The defaults of tipoCaldera and servicioCubierto are tr(...), so each default is whatever `_`
// returns for the text when the body runs, not the literal itself.
const Field kCaldera[] = {
    {__LINE__, "potencia", FloatField, {verbose_name(tr(u8"Potencia kW"))}},
    {__LINE__, "rendimientoCalefaccionPCS", FloatField, {verbose_name(tr(u8"Efi.Est. Cale (PCS) Î·s (%)"))}},
    {__LINE__, "rendimiento30_5030CalefaccionPCI", FloatField, {verbose_name(tr(u8"Efi. Cale 30% 50-30º (PCI) Î· (%)"))}},
    {__LINE__, "rendimiento100_5030CalefaccionPCI", FloatField, {verbose_name(tr(u8"Efi. Cale 100% 50-30º  (PCI) Î· (%)"))}},
    {__LINE__, "rendimiento30_8060CalefaccionPCI", FloatField, {verbose_name(tr(u8"Efi. Cale 30% 80-60º  (PCI)Î· (%)"))}},
    {__LINE__, "rendimiento100_8060CalefaccionPCI", FloatField, {verbose_name(tr(u8"Efi. Cale 100% 80-60º  (PCI) (%)"))}},
    {__LINE__, "rendimientoACS", FloatField, {verbose_name(tr(u8"Efi.Est. ACS (PCS) (%)"))}},
    {__LINE__, "tipoCaldera", CharField, {max_length(50), verbose_name(tr(u8"Tipo caldera: calefaccion, acumulacion, mixtaInstantanea")), default_(tr(u8"calefaccion"))}},
    {__LINE__, "servicioCubierto", CharField, {max_length(50), verbose_name(tr(u8"Servicio cubierto")), default_(tr(u8"soloCalefaccion"))}},
};

// The boilers' own field; the three boiler models differ only in name.
const Field kCalderaModelo[] = {
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del equipo"))}},
};

// These rows run before kSeriesNominales in Bdc's body. default_(no) looks False up as a name in
// the body, then the module, then the built-ins, so a binding of False in either namespace would
// become the default.
const Field kBdc[] = {
    {__LINE__, "potenciaCal", FloatField, {verbose_name(tr(u8"Potencia calefacción  (kW) (Taire=7°C, Tagua=45°C)"))}},
    {__LINE__, "potenciaRef", FloatField, {verbose_name(tr(u8"Potencia refrigeración (kW)   (Taire=7°C, Tagua=35°C)"))}},
    {__LINE__, "eer_3518", FloatField, {verbose_name(tr(u8"EER (35/18º)"))}},
    {__LINE__, "eer_357", FloatField, {verbose_name(tr(u8"EER (35/7º)"))}},
    {__LINE__, "cop_35", FloatField, {verbose_name(tr(u8"COP (35º)"))}},
    {__LINE__, "cop_45", FloatField, {verbose_name(tr(u8"COP (45º)"))}},
    {__LINE__, "copACS_55", FloatField, {verbose_name(tr(u8"COP (55º)"))}},
    {__LINE__, "depositoIntegrado", BooleanField, {verbose_name(tr(u8"Deposito integrado")), default_(no)}},
    {__LINE__, "esBdCDomestica", BooleanField, {verbose_name(tr(u8"BDC domestica")), default_(no)}},
    {__LINE__, "esBdCTerciario", BooleanField, {verbose_name(tr(u8"BDC terciario")), default_(no)}},
    {__LINE__, "esTrifasica", CharField, {max_length(50), verbose_name(tr(u8"Tension: monofasico, trifasico")), default_(tr(u8"mono"))}},
    {__LINE__, "unidadExterior", CharField, {max_length(50), verbose_name(tr(u8"Condensada por")), default_(tr(u8"aire"))}},
};

// The rated values and six-value series of heat pumps, which the hybrid
// systems declare again (they do not derive from Bdc): the last fields of
// both.
const Field kSeriesNominales[] = {
    {__LINE__, "ratedCapacity", FloatField, {verbose_name(tr(u8"ratedCapacity")), default_(zero)}},
    {__LINE__, "listadoCapacidadCalor", CharField, {max_length(500), verbose_name(tr(u8"listadoCapacidadCalor")), default_(six_zeros)}},
    {__LINE__, "ratedCOP", FloatField, {verbose_name(tr(u8"ratedCOP")), default_(zero)}},
    {__LINE__, "listadoCOP", CharField, {max_length(500), verbose_name(tr(u8"listadoCOP")), default_(six_zeros)}},
    {__LINE__, "potenciaFrio", FloatField, {verbose_name(tr(u8"potenciaFrio")), default_(zero)}},
    {__LINE__, "listadoCapacidadFrio", CharField, {max_length(500), verbose_name(tr(u8"listadoCapacidadFrio")), default_(six_zeros)}},
    {__LINE__, "ratedEER", FloatField, {verbose_name(tr(u8"ratedEER")), default_(zero)}},
    {__LINE__, "listadoEER", CharField, {max_length(500), verbose_name(tr(u8"listadoEER")), default_(six_zeros)}},
    {__LINE__, "listadoCargaParcialCalor", CharField, {max_length(500), verbose_name(tr(u8"listadoCargaParcialCalor")), default_(six_zeros)}},
    // The label repeats that of listadoCapacidadFrio, as the stored catalogues have it.
    {__LINE__, "listadoCargaParcialFrio", CharField, {max_length(500), verbose_name(tr(u8"listadoCapacidadFrio")), default_(six_zeros)}},
};

// unidadInterior writes verbose_name before max_length. Its arguments are evaluated and passed in
// that order, so `_` runs before the int is made; the callee receives the same keywords either
// way.
const Field kBombaDeCalor[] = {
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del equipo"))}},
    {__LINE__, "unidadInterior", CharField, {verbose_name(tr(u8"Evaporada por ")), max_length(50), default_(tr(u8"aire"))}},
    {__LINE__, "servicioCubierto", CharField, {max_length(50), verbose_name(tr(u8"Servicio cubierto")), default_(tr(u8"clima"))}},
};

// This table differs from kBombaDeCalor only by having no unidadInterior row and a different
// servicioCubierto default.
const Field kAerotermia[] = {
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del equipo"))}},
    {__LINE__, "servicioCubierto", CharField, {max_length(50), verbose_name(tr(u8"Servicio cubierto")), default_(tr(u8"mixto3"))}},
};

// volumen, uA and scopDhw have no default, so FloatField gets only their verbose_name.
const Field kAerotermiaACS[] = {
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del equipo"))}},
    {__LINE__, "volumen", FloatField, {verbose_name(tr(u8"Volumen"))}},
    {__LINE__, "uA", FloatField, {verbose_name(tr(u8"uA"))}},
    {__LINE__, "scopDhw", FloatField, {verbose_name(tr(u8"scopDhw"))}},
    {__LINE__, "servicioCubierto", CharField, {max_length(50), verbose_name(tr(u8"Servicio cubierto")), default_(tr(u8"soloACS"))}},
};

// controlByPass defaults to the looked-up False, as Bdc's flags do. tipoServicio's default runs
// through `_` like its label.
const Field kVentilacion[] = {
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del equipo"))}},
    {__LINE__, "tipoServicio", CharField, {max_length(50), verbose_name(tr(u8"Subcategoria")), default_(tr(u8"Residencial"))}},
    {__LINE__, "caudalNominal", FloatField, {verbose_name(tr(u8"Caudal nominal (m3/h)"))}},
    {__LINE__, "caudalMaximo", FloatField, {verbose_name(tr(u8"Caudal máximo (m3/h)"))}},
    {__LINE__, "rendNominal", FloatField, {verbose_name(tr(u8"Rendimiento nominal (%)"))}},
    {__LINE__, "potencia", FloatField, {verbose_name(tr(u8"potencia ventilador (W)"))}},
    {__LINE__, "potenciaSFI", FloatField, {verbose_name(tr(u8"Potencia especifica(SFI)W/m3h"))}},
    {__LINE__, "controlByPass", BooleanField, {verbose_name(tr(u8"Control de by-Pass (kWh/24h)")), default_(no)}},
};

// SistemaHibrido declares its boiler and heat pump values as fields of its own rather than
// deriving from Caldera or Bdc. kSeriesNominales follows these rows in its body, so a failure in a
// shared row reports that row's line whichever of Bdc and SistemaHibrido runs it.
const Field kSistemaHibrido[] = {
    {__LINE__, "caldera_potencia", FloatField, {verbose_name(tr(u8"Caldera potencia Prated Pnom (kW)"))}},
    {__LINE__, "caldera_rendimientoEstacionalCalefaccionPCS", FloatField, {verbose_name(tr(u8"Caldera Efi.Est. Cale (%)"))}},
    {__LINE__, "caldera_rendimientoEstacionalACSPCS", FloatField, {verbose_name(tr(u8"Caldera Efi.Est. ACS (%)"))}},
    {__LINE__, "caldera_rendimiento_30_5030CalefaccionPCI", FloatField, {verbose_name(tr(u8"Caldera Efi. Cale 30% 50-30º (%)"))}},
    {__LINE__, "caldera_rendimiento_100_5030CalefaccionPCI", FloatField, {verbose_name(tr(u8"Caldera Efi. Cale 100% 50-30º (%)"))}},
    {__LINE__, "caldera_rendimiento_30_8060CalefaccionPCI", FloatField, {verbose_name(tr(u8"Caldera Efi. Cale 30% 80-60º (%)"))}},
    {__LINE__, "caldera_rendimiento_100_8060CalefaccionPCI", FloatField, {verbose_name(tr(u8"Caldera Efi. Cale 100% 80-60º (%)"))}},
    {__LINE__, "bdc_potencia", FloatField, {verbose_name(tr(u8"BDC Potencia nominal (kW)"))}},
    {__LINE__, "bdc_eer", FloatField, {verbose_name(tr(u8"BDC EER"))}},
    {__LINE__, "bdc_cop", FloatField, {verbose_name(tr(u8"BDC COP"))}},
    {__LINE__, "bdc_copACS", FloatField, {verbose_name(tr(u8"BDC COP ACS"))}},
    {__LINE__, "rendimientoTotalCalefaccion", FloatField, {verbose_name(tr(u8"Conjunto Efi.Est. Cale (%)"))}},
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del equipo"))}},
    {__LINE__, "porcentajeACS_BDC", FloatField, {verbose_name(tr(u8"porcentajeACS_BDC"))}},
    {__LINE__, "servicioCubierto", CharField, {max_length(50), verbose_name(tr(u8"Servicio cubierto")), default_(tr(u8"mixto3"))}},
};

// Every FloatField row here passes only a label, so each becomes FloatField(verbose_name=...) with
// the field's own defaults.
const Field kSolarTermica[] = {
    {__LINE__, "areaUtilSolar", FloatField, {verbose_name(tr(u8"Superficie captador (m2)"))}},
    {__LINE__, "coeficienteA1", FloatField, {verbose_name(tr(u8"Coeficiente a1"))}},
    {__LINE__, "coeficienteA2", FloatField, {verbose_name(tr(u8"Coeficiente a2"))}},
    {__LINE__, "rendimientoOptico", FloatField, {verbose_name(tr(u8"Rendmiento (%)"))}},
    {__LINE__, "iam", FloatField, {verbose_name(tr(u8"IAM (50°)"))}},
    {__LINE__, "volumenAcumulacion", FloatField, {verbose_name(tr(u8"Volumen nominal Vnom (litros)"))}},
    {__LINE__, "perdidas24h", FloatField, {verbose_name(tr(u8"Pérdidas 24h (kWh/24h)"))}},
    {__LINE__, "clase", FloatField, {verbose_name(tr(u8"Clase - Rating"))}},
    {__LINE__, "imagen", CharField, {max_length(5000), default_(bytes("")), verbose_name(text(u8"Imagen del equipo"))}},
};

// A Method holds the kind, the def whose name it is stored under, then the InitialiserDef for
// initialisers or the MethodDef for def and property. It holds addresses, not copies, so the
// definitions it points to must outlive kClasses.
constexpr Method def(const pyl::MethodDef& m) { return {Method::Def, &m.function, nullptr, &m}; }
// define_class looks the name property up when the row runs and hands it to make_method_property,
// so the decorator can be rebound in the body or the module.
constexpr Method property(const pyl::MethodDef& m) { return {Method::Property, &m.function, nullptr, &m}; }
// An initialiser row leaves the MethodDef pointer unset; define_class reads only init for this
// kind.
constexpr Method initialiser(const pyl::InitialiserDef& i) { return {Method::Initialiser, &i.function, &i}; }
// The initialiser gets a one-item defaults tuple holding a dict made once per class definition.
// Every call that omits the argument shares that dict, so a change one call makes to it is seen by
// later calls.
constexpr Method initialiser_with_empty_dict_default(const pyl::InitialiserDef& i) {
  return {Method::InitialiserWithEmptyDictDefault, &i.function, &i};
}

// These are the three methods every equipment model stores, in this order. Only the initialiser
// differs between rows, for example kBdcInit for the heat pump models.
#define EQUIPMENT_METHODS(init) {initialiser(init), def(kEquipoUnicode), property(kEquipoDiccionario)}

}  // namespace

// Each entry holds the line, name, bases, docstring (or nullptr for none), role, field tables run
// in the order listed, and methods. Bases are looked up by name when the row runs, so each must be
// bound by then. Their order is that of the bases tuple and so of the MRO: Ventilacion puts Model
// before Equipo, while CalderaGasNatural puts Caldera before Model. A Model row's nombreTabla
// formats fabricante, read from the body, then the module; no Model row's fields bind it, so the
// module's value is used.
const ClassDef kClasses[] = {
    {__LINE__, "VersionActual", {"Model"}, nullptr, Role::Model, {fields(kVersionActual)}, {initialiser_with_empty_dict_default(kVersionInit)}},
    {__LINE__, "Fabricante", {"Model"}, "\n    Fabricante\n    ", Role::Model, {fields(kFabricante)},
     {def(kFabricanteUnicode), initialiser(kFabricanteInit), property(kFabricanteDiccionario)}},
    {__LINE__, "Equipo", {"object"}, nullptr, Role::FieldsOnly, {fields(kEquipo)}, {}},
    {__LINE__, "Caldera", {"Equipo"}, "\n    Caldera\n    ", Role::FieldsOnly, {fields(kCaldera)}, {}},
    {__LINE__, "CalderaGasNatural", {"Caldera", "Model"}, nullptr, Role::Model, {fields(kCalderaModelo)}, EQUIPMENT_METHODS(kEquipoInit)},
    {__LINE__, "CalderaBiomasa", {"Caldera", "Model"}, nullptr, Role::Model, {fields(kCalderaModelo)}, EQUIPMENT_METHODS(kEquipoInit)},
    {__LINE__, "CalderaGasoil", {"Caldera", "Model"}, nullptr, Role::Model, {fields(kCalderaModelo)}, EQUIPMENT_METHODS(kEquipoInit)},
    {__LINE__, "Bdc", {"Equipo"}, "\n    Bdc\n    ", Role::FieldsOnly, {fields(kBdc), fields(kSeriesNominales)}, {}},
    {__LINE__, "BombaDeCalor", {"Bdc", "Model"}, nullptr, Role::Model, {fields(kBombaDeCalor)}, EQUIPMENT_METHODS(kBdcInit)},
    {__LINE__, "Aerotermia", {"Bdc", "Model"}, nullptr, Role::Model, {fields(kAerotermia)}, EQUIPMENT_METHODS(kBdcInit)},
    {__LINE__, "AerotermiaACS", {"Bdc", "Model"}, nullptr, Role::Model, {fields(kAerotermiaACS)}, EQUIPMENT_METHODS(kBdcInit)},
    {__LINE__, "Ventilacion", {"Model", "Equipo"}, nullptr, Role::Model, {fields(kVentilacion)}, EQUIPMENT_METHODS(kVentilacionInit)},
    {__LINE__, "SistemaHibrido", {"Model", "Equipo"}, nullptr, Role::Model, {fields(kSistemaHibrido), fields(kSeriesNominales)}, EQUIPMENT_METHODS(kEquipoInit)},
    {__LINE__, "SolarTermica", {"Model", "Equipo"}, nullptr, Role::Model, {fields(kSolarTermica)}, EQUIPMENT_METHODS(kEquipoInit)},
};

// The count is derived from the array's size, so it follows rows added or removed.
const size_t kClassCount = sizeof(kClasses) / sizeof(kClasses[0]);

}  // namespace catalogue

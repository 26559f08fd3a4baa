/*
 * Registers each engine record with Qt's meta-type system and its QDataStream operators under a
 * fixed name, so that QVariant and settings can hold it.
 */
#include "fractalmetatypes.h"

#include "bookmark.h"
#include "calculationsettings.h"
#include "colorsettings.h"
#include "fractaltype.h"
#include "gradient.h"
#include "position.h"
#include "preset.h"
#include "rendersettings.h"

namespace {

template<typename T>
void registerRecord(const char* name)
{
    // Both registrations use the same name, so stored values find their stream operators.
    qRegisterMetaType<T>(name);
    qRegisterMetaTypeStreamOperators<T>(name);
}

}

void registerFractalMetaTypes()
{
    registerRecord<FractalType>("FractalType");
    registerRecord<Position>("Position");
    registerRecord<Gradient>("Gradient");
    registerRecord<ColorSettings>("ColorSettings");
    registerRecord<CalculationSettings>("CalculationSettings");
    registerRecord<RenderSettings>("RenderSettings");
    registerRecord<Bookmark>("Bookmark");
    registerRecord<Preset>("Preset");
}

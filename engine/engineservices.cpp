/*
 * Finds engine services by casting the running Qt application object.
 */
#include "engineservices.h"

#include <QCoreApplication>

EngineServices::~EngineServices() = default;

EngineServices* EngineServices::instance()
{
    return dynamic_cast<EngineServices*>(QCoreApplication::instance());
}

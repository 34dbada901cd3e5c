/*
 * Gives the reactor's modified notification an empty body, ignoring changes.
 */
#include "CObjectReactor.h"

void CObjectReactor::modified(const OdDbObject*) {}

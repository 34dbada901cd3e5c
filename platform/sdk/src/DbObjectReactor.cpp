/*
 * Registers the object reactor class; its modified and erased notifications do nothing unless
 * overridden.
 */
#include "DbObjectReactor.h"

ODRX_DEFINE_MEMBERS(OdDbObjectReactor, OdRxObject)
OdDbObjectReactor::~OdDbObjectReactor() = default;
void OdDbObjectReactor::modified(const OdDbObject*) {}
void OdDbObjectReactor::erased(const OdDbObject*, bool) {}

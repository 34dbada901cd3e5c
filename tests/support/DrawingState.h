#pragma once

#include "DbDatabase.h"
#include "DbSnapshot.h"

namespace KurvelTest {

// The drawing as it would be saved: a snapshot without erased objects and without their ids in
// the lists of other objects. A new entity that a command erased again leaves it unchanged.
OdDbSnapshot savedState(OdDbDatabase& database);

}  // namespace KurvelTest

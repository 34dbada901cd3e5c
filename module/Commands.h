#pragma once

#include "KurvelExport.h"

// The module's command bodies.
KURVEL_EXPORT void CmdKurvel();
KURVEL_EXPORT void CmdRText();

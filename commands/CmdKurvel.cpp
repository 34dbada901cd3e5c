#include "Commands.h"

void CmdKurvel() {}

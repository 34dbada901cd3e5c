#include "Commands.h"

void CmdRText() {}

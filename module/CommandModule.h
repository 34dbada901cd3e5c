#pragma once

#include "RxModule.h"

// The module object's own part: start-up registers the CURVEDTEXT command, shut-down removes it.
class CommandModule : public hx_OdRxModule {
public:
  void initApp() override;
  void uninitApp() override;
};

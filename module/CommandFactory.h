#pragma once

#include "CommandWrapper.h"

#include <vector>

// The module's registry: creates its commands, hands them to the SDK's command stack and takes
// them off again. One per process.
class KURVEL_EXPORT CommandFactory {
public:
  static CommandFactory* instance();

  CommandFactory();
  ~CommandFactory();

  void addCommand(const OdString& group, const OdString& globalName, const OdString& localName,
                  OdUInt32 flags, OdInt32 helpId, CommandFunction command);
  void removeCommands();

private:
  std::vector<OdSmartPtr<CommandWrapper>> m_commands;
};

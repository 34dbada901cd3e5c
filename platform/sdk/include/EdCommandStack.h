#pragma once

#include "RxModule.h"

#include <string>
#include <vector>

// What a command is run with; the host derives its own context from it.
class OD_API OdEdCommandContext : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdEdCommandContext)
public:
  ~OdEdCommandContext() override;
};

// A command as the SDK's command stack knows it.
class OD_API OdEdCommand : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdEdCommand)
public:
  ~OdEdCommand() override;
  virtual const OdString groupName() const = 0;
  virtual const OdString globalName() const = 0;
  virtual const OdString localName() const;  // the global name unless overridden
  virtual void execute(OdEdCommandContext* context) = 0;
  virtual OdRxModule* module() const;
};
using OdEdCommandPtr = OdSmartPtr<OdEdCommand>;

// The global command stack. It holds one reference to every command while it is registered.
class OD_API OdEdCommandStack : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdEdCommandStack)
public:
  ~OdEdCommandStack() override;
  virtual void addCommand(OdEdCommand* command);
  virtual void removeCmd(OdEdCommand* command);
  // Finds a command by its global or local name, ignoring case; null when none has it.
  virtual OdEdCommandPtr lookupCmd(const OdString& name) const;
  std::vector<OdEdCommandPtr> commands() const { return m_commands; }

  // What happened to the stack, in order ("add _NAME", "remove _NAME"), for tests.
  const std::vector<std::string>& journal() const { return m_journal; }
  void clearJournal() { m_journal.clear(); }

private:
  std::vector<OdEdCommandPtr> m_commands;
  std::vector<std::string> m_journal;
};
using OdEdCommandStackPtr = OdSmartPtr<OdEdCommandStack>;

// The SDK's global command stack; null while the SDK is told to have none.
OD_API OdEdCommandStackPtr odedRegCmds();

namespace OdEdControl {
OD_API void setCommandStackAvailable(bool available);
OD_API std::size_t commandStackRequests();  // odedRegCmds calls so far
}  // namespace OdEdControl

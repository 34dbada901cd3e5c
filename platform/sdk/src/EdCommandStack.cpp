/*
 * Keeps registered commands in a list of smart pointers and writes an "add" or "remove" journal
 * line, by global name, for each registration call. lookupCmd scans that list in order and matches
 * global or local names without regard to case. odedRegCmds hands out one process-wide stack and
 * counts every request. The stack can be switched off, and then each request gets null.
 */
#include "EdCommandStack.h"

#include <algorithm>

ODRX_DEFINE_MEMBERS(OdEdCommandContext, OdRxObject)
OdEdCommandContext::~OdEdCommandContext() = default;

ODRX_DEFINE_MEMBERS(OdEdCommand, OdRxObject)
OdEdCommand::~OdEdCommand() = default;
// Commands that do not override localName answer lookups by their global name under both names.
const OdString OdEdCommand::localName() const { return globalName(); }
OdRxModule* OdEdCommand::module() const { return nullptr; }

ODRX_DEFINE_MEMBERS(OdEdCommandStack, OdRxObject)
OdEdCommandStack::~OdEdCommandStack() = default;

void OdEdCommandStack::addCommand(OdEdCommand* command) {
  // Duplicates are not rejected; lookupCmd returns whichever same-named command was added first.
  m_journal.push_back(std::string("add ") + static_cast<const char*>(command->globalName()));
  m_commands.emplace_back(command);
}

void OdEdCommandStack::removeCmd(OdEdCommand* command) {
  // The journal line is written before the search, so removing a command that was never added is
  // still recorded.
  m_journal.push_back(std::string("remove ") + static_cast<const char*>(command->globalName()));
  // Only the first entry holding this exact pointer is erased.
  auto it = std::find_if(m_commands.begin(), m_commands.end(),
                         [command](const OdEdCommandPtr& held) { return held.get() == command; });
  if (it != m_commands.end())
    m_commands.erase(it);
}

OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& name) const {
  for (const OdEdCommandPtr& command : m_commands)
    if (command->globalName().iCompare(name) == 0 || command->localName().iCompare(name) == 0)
      return command;
  return nullptr;
}

namespace {
bool g_stackAvailable = true;
std::size_t g_stackRequests = 0;
}  // namespace

OdEdCommandStackPtr odedRegCmds() {
  // Requests are counted even when the answer is null.
  ++g_stackRequests;
  if (!g_stackAvailable)
    return nullptr;
  // The stack is created by the first call that finds it available, not by earlier refused calls;
  // switching availability off later does not destroy it.
  static OdEdCommandStack* s_stack = new OdRxObjectImpl<OdEdCommandStack>();  // lives to exit
  return s_stack;
}

namespace OdEdControl {
void setCommandStackAvailable(bool available) { g_stackAvailable = available; }
std::size_t commandStackRequests() { return g_stackRequests; }
}  // namespace OdEdControl

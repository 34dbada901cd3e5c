/*
 * Keeps the module's commands in one process-wide factory: each added command goes onto the SDK's
 * command stack, and removal takes them off again in the order they were added.
 */
#include "CommandFactory.h"

CommandFactory* CommandFactory::instance() {
  static CommandFactory sInstance;
  return &sInstance;
}

CommandFactory::CommandFactory() = default;

// Errors from removal are swallowed because a destructor must not throw; the list is then emptied
// anyway, which releases the wrappers.
CommandFactory::~CommandFactory() {
  try {
    removeCommands();
  } catch (...) {
  }
  while (!m_commands.empty())
    m_commands.pop_back();
}

void CommandFactory::addCommand(const OdString& group, const OdString& globalName,
                                const OdString& localName, OdUInt32 flags, OdInt32 helpId,
                                CommandFunction command) {
  OdSmartPtr<CommandWrapper> wrapper = CommandWrapper::createObject();
  wrapper->set_command(group, globalName, localName, flags, helpId, command);
  OdEdCommandStackPtr stack = odedRegCmds();
  // A wrapper is kept only when the stack exists, so every kept command is one the stack holds.
  if (stack.isNull())
    return;
  m_commands.push_back(wrapper);
  stack->addCommand(wrapper.get());
}

void CommandFactory::removeCommands() {
  if (m_commands.empty())
    return;
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull())
    return;
  while (!m_commands.empty()) {
    stack->removeCmd(m_commands.front().get());
    m_commands.erase(m_commands.begin());
  }
}

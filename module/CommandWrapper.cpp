/*
 * Builds commands and runs their body when the host asks. Execute checks that the context has a
 * document with an editor, calls the stored function and turns the outcome into a status.
 */
#include "CommandWrapper.h"

#include "CKwDocument.h"

OdSmartPtr<CommandWrapper> CommandWrapper::createObject() {
  // operator new of the reference-counting base takes the memory from the SDK allocator and
  // returns it there if the construction fails.
  return OdSmartPtr<CommandWrapper>(new CommandWrapper, kOdRxObjAttach);
}

CommandWrapper::~CommandWrapper() = default;

void CommandWrapper::set_command(const OdString& group, const OdString& globalName,
                                 const OdString& localName, OdUInt32 flags, OdInt32 helpId,
                                 CommandFunction command) {
  m_groupName = group;
  m_globalName = globalName;
  m_localName = localName;
  m_helpId = helpId;
  SetFlags(static_cast<int>(flags));
  m_command = command;
}

int CommandWrapper::Execute(CKwCommandContext* context) {
  try {
    CKwDocument* document = context ? context->GetDocument() : nullptr;
    // Without a document or an editor, the body never runs and the host gets kFailed. Any
    // exception the body throws also becomes kFailed, so none reaches the host.
    if (!document || !document->GetEditor())
      return kFailed;
    m_command();
    return kRan;
  } catch (...) {
    return kFailed;
  }
}

const OdString CommandWrapper::groupName() const { return m_groupName; }
const OdString CommandWrapper::globalName() const { return m_globalName; }
const OdString CommandWrapper::localName() const { return m_localName; }
int CommandWrapper::GetHelpId() const { return m_helpId; }

/*
 * Gives host commands their defaults and bridges the SDK's execute to the host's Execute, keeping
 * the last status. An atomic counter tracks how many commands are alive.
 */
#include "CKwCommand.h"

ODRX_DEFINE_MEMBERS(CKwCommandContext, OdEdCommandContext)
CKwCommandContext::~CKwCommandContext() = default;

#include <atomic>

namespace {
std::atomic<int> g_instances{0};
}

CKwCommand::CKwCommand() { ++g_instances; }
CKwCommand::~CKwCommand() { --g_instances; }
int CKwCommand::instances() { return g_instances.load(); }

const OdString CKwCommand::groupName() const { return OdString(L"*GLOBAL"); }

// A context that is not a CKwCommandContext reaches Execute as null.
void CKwCommand::execute(OdEdCommandContext* context) {
  m_lastStatus = Execute(dynamic_cast<CKwCommandContext*>(context));
}

void CKwCommand::undefine(bool undefineIt) { m_undefined = undefineIt; }
void CKwCommand::Help() {}
int CKwCommand::GetHelpId() const { return 0; }
OdString CKwCommand::displayName() const { return localName(); }

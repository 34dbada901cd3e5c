/*
 * Declares the module's command type. CommandFactory makes each one through createObject, sets it
 * once with set_command and registers it.
 */
#pragma once

#include "CKwCommand.h"
#include "KurvelExport.h"

using CommandFunction = void (*)();

// A command of the module: its names, flags, help id and body. The host runs it through Execute.
class KURVEL_EXPORT CommandWrapper : public OdRxObjectImpl<CKwCommand, CKwCommand> {
public:
  // These values equal the host's kKwNormal and kKwError statuses.
  enum Status { kRan = 5100, kFailed = -5001 };

  static OdSmartPtr<CommandWrapper> createObject();
  ~CommandWrapper() override;

  void set_command(const OdString& group, const OdString& globalName, const OdString& localName,
                   OdUInt32 flags, OdInt32 helpId, CommandFunction command);

  int Execute(CKwCommandContext* context) override;
  const OdString groupName() const override;
  const OdString globalName() const override;
  const OdString localName() const override;
  int GetHelpId() const override;

private:
  // The private constructor keeps every instance on the reference-counted path of createObject.
  CommandWrapper() = default;
  friend class CommandFactory;

  OdString m_groupName;
  OdString m_globalName;
  OdString m_localName;
  OdInt32 m_helpId = 0;
  CommandFunction m_command = nullptr;
};

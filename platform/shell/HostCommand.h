#pragma once

#include "CKwCommand.h"

#include <QString>

// A command of the host itself around a command body that a module exports.
class HostCommand : public CKwCommand {
public:
  using Body = void (*)();

  static OdSmartPtr<HostCommand> create(const OdString& globalName, const OdString& localName,
                                        Body body);

  const OdString globalName() const override { return m_globalName; }
  const OdString localName() const override { return m_localName; }
  // kKwNormal when the body ran; kKwError when there is no document or the body threw.
  int Execute(CKwCommandContext* context) override;
  // What the last failing run threw; empty after a run that went well.
  const QString& lastError() const { return m_lastError; }

protected:
  HostCommand(const OdString& globalName, const OdString& localName, Body body)
      : m_globalName(globalName), m_localName(localName), m_body(body) {}

private:
  OdString m_globalName;
  OdString m_localName;
  Body m_body;
  QString m_lastError;
};

#pragma once

#include "EdCommandStack.h"
#include "KwExport.h"

class CKwDocument;

// The context a host command runs in: the document it works on.
class KW_API CKwCommandContext : public OdEdCommandContext {
  ODRX_DECLARE_MEMBERS(CKwCommandContext)
public:
  explicit CKwCommandContext(CKwDocument* document = nullptr) : m_document(document) {}
  ~CKwCommandContext() override;
  virtual CKwDocument* GetDocument() const { return m_document; }
  void addRef() override {}
  void release() override {}

private:
  CKwDocument* m_document;
};

// The host's command base. The host runs a command through execute(), which calls Execute().
class KW_API CKwCommand : public OdEdCommand {
public:
  CKwCommand();
  ~CKwCommand() override;

  void SetFlags(int flags) { m_flags = flags; }

  const OdString groupName() const override;
  void execute(OdEdCommandContext* context) override;
  virtual void undefine(bool undefineIt);
  virtual OdInt32 flags() const { return m_flags; }

  virtual int Execute(CKwCommandContext* context) = 0;
  virtual void Help();
  virtual int GetHelpId() const;
  virtual OdString displayName() const;

  // The status of the last run through execute(), for the host.
  int lastStatus() const { return m_lastStatus; }
  // How many command objects exist, for tests of their lifetime.
  static int instances();

private:
  int m_flags = 0;
  int m_lastStatus = 0;
  bool m_undefined = false;
};

#pragma once

#include "KwExport.h"

#include <QDialog>

// The host's dialog base. exec() gives QDialog::Accepted (1) after accept(), anything else
// otherwise.
class KW_API CKwDialog : public QDialog {
  Q_OBJECT
public:
  CKwDialog(QWidget* parent, bool modal, Qt::WindowFlags flags);
  ~CKwDialog() override;

  int exec() override;
  void done(int result) override;
  void accept() override;
  void reject() override;

  virtual int GetHelpId() const;
  // The dialog stays disabled while the user works in the drawing, from BeginEditorCommand to
  // CompleteEditorCommand or CancelEditorCommand.
  virtual void BeginEditorCommand();
  virtual void CancelEditorCommand();
  virtual void CompleteEditorCommand();
  // Shows the dialog's help topic.
  virtual void Help();

protected:
  bool event(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void runDriver();
};

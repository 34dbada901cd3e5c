#include "CKwDialog.h"

#include "CKwHelp.h"
#include "CKwSystemServices.h"
#include "KwDialogDriver.h"
#include "KwHost.h"

#include <QTimer>

#include <utility>

namespace {
KwHost::DialogDriver& installedDriver() {
  static KwHost::DialogDriver s_driver;
  return s_driver;
}

bool& baseAddsContextHelp() {
  static bool s_adds = false;
  return s_adds;
}

QString describe(const CKwDialog& dialog) {
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dialog.metaObject()->className()),
                                         dialog.windowTitle());
}
}  // namespace

CKwDialog::CKwDialog(QWidget* parent, bool modal, Qt::WindowFlags flags) : QDialog(parent, flags) {
  setModal(modal);
  if (baseAddsContextHelp())
    setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);
}

CKwDialog::~CKwDialog() = default;

int CKwDialog::exec() {
  if (!installedDriver())
    return QDialog::exec();
  // The guard ends with this exec, so a driver never runs on a dialog that is no longer executing.
  QObject guard;
  QTimer::singleShot(0, &guard, [this] { runDriver(); });
  return QDialog::exec();
}

void CKwDialog::runDriver() {
  KwHost::DialogDriver driver = installedDriver();
  if (driver && isVisible()) {
    // The driver runs inside the dialog's event loop, which no exception may cross.
    try {
      driver(*this);
    } catch (const std::exception& error) {
      KwHost::reportProblem(QStringLiteral("dialog driver failed on %1: %2")
                                .arg(describe(*this), QString::fromUtf8(error.what())));
    } catch (...) {
      KwHost::reportProblem(QStringLiteral("dialog driver failed on %1").arg(describe(*this)));
    }
  }
  if (isVisible()) {
    KwHost::reportProblem(QStringLiteral("dialog driver left %1 open").arg(describe(*this)));
    reject();
  }
}

void CKwDialog::done(int result) { QDialog::done(result); }
void CKwDialog::accept() { QDialog::accept(); }
void CKwDialog::reject() { QDialog::reject(); }

int CKwDialog::GetHelpId() const { return 0; }

void CKwDialog::BeginEditorCommand() { setEnabled(false); }
void CKwDialog::CancelEditorCommand() { setEnabled(true); }
void CKwDialog::CompleteEditorCommand() { setEnabled(true); }

void CKwDialog::Help() {
  GetKwHelp()->Help(GetKwSystemServices()->GetHelpFilePath(), GetHelpId(), false, this, 16);
}

bool CKwDialog::event(QEvent* event) { return QDialog::event(event); }
void CKwDialog::hideEvent(QHideEvent* event) { QDialog::hideEvent(event); }

namespace KwHost {

DialogDriver setDialogDriver(DialogDriver driver) {
  return std::exchange(installedDriver(), std::move(driver));
}

void setDialogBaseAddsContextHelp(bool adds) { baseAddsContextHelp() = adds; }

ScopedDialogDriver::ScopedDialogDriver(DialogDriver driver)
    : m_previous(setDialogDriver(std::move(driver))) {}

ScopedDialogDriver::~ScopedDialogDriver() { setDialogDriver(std::move(m_previous)); }

}  // namespace KwHost

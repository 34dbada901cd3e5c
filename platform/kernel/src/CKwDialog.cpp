#include "CKwDialog.h"

#include "CKwHelp.h"
#include "CKwSystemServices.h"
#include "KwDialogDriver.h"
#include "KwHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <utility>

namespace {
KwHost::DialogDriver& installedDriver() {
  static KwHost::DialogDriver s_driver;
  return s_driver;
}

constexpr int kGapToWindow = 8;

// The window that shows the drawing: the parent's, else the main frame's; null when not on screen.
QWidget* drawingWindow(const QWidget* parent) {
  QWidget* widget = parent ? parent->window() : GetKwSystemServices()->GetMainFrame()->GetWidget();
  if (!widget || !widget->isVisible() || widget->isMinimized())
    return nullptr;
  return widget->window();
}

// Beside the window, so that the drawing stays visible: to its right where there is room, else to
// its left, else against the screen's edge on the side with more room.
QPoint besideWindow(const QRect& window, const QSize& dialog, const QRect& screen) {
  const int roomRight = screen.right() - window.right() - kGapToWindow;
  const int roomLeft = window.left() - screen.left() - kGapToWindow;
  int x = screen.left();
  if (roomRight >= dialog.width())
    x = window.right() + 1 + kGapToWindow;
  else if (roomLeft >= dialog.width())
    x = window.left() - kGapToWindow - dialog.width();
  else if (roomRight >= roomLeft)
    x = screen.right() + 1 - dialog.width();
  const int y = qMin(window.top(), screen.bottom() + 1 - dialog.height());
  return {qMax(x, screen.left()), qMax(y, screen.top())};
}

// On the screen of the drawing's window, beside the part of it that is on the screen; centred on
// the screen when no such window is shown.
void placeBesideDrawing(QDialog& dialog) {
  const QWidget* window = drawingWindow(dialog.parentWidget());
  QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect available = screen->availableGeometry();
  const QRect shown = window ? window->frameGeometry().intersected(available) : QRect();
  const QSize size = dialog.frameGeometry().size();
  dialog.move(shown.isEmpty()
                  ? QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available).topLeft()
                  : besideWindow(shown, size, available));
}

QString describe(const CKwDialog& dialog) {
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dialog.metaObject()->className()),
                                         dialog.windowTitle());
}
}  // namespace

CKwDialog::CKwDialog(QWidget* parent, bool modal, Qt::WindowFlags flags) : QDialog(parent, flags) {
  setModal(modal);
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

bool CKwDialog::event(QEvent* event) {
  // Before the window appears; a position that the program gave the dialog stays.
  if (event->type() == QEvent::Show && !event->spontaneous() && !testAttribute(Qt::WA_Moved))
    placeBesideDrawing(*this);
  return QDialog::event(event);
}
void CKwDialog::hideEvent(QHideEvent* event) { QDialog::hideEvent(event); }

namespace KwHost {

DialogDriver setDialogDriver(DialogDriver driver) {
  return std::exchange(installedDriver(), std::move(driver));
}


ScopedDialogDriver::ScopedDialogDriver(DialogDriver driver)
    : m_previous(setDialogDriver(std::move(driver))) {}

ScopedDialogDriver::~ScopedDialogDriver() { setDialogDriver(std::move(m_previous)); }

}  // namespace KwHost

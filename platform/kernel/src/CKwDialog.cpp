#include "CKwDialog.h"

#include "CKwHelp.h"
#include "CKwSystemServices.h"
#include "KwDialogDriver.h"
#include "KwHost.h"
#include "KwServices.h"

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

bool& baseAddsContextHelp() {
  static bool s_adds = false;
  return s_adds;
}

KwHost::EditedAreaProvider& editedAreaProvider() {
  static KwHost::EditedAreaProvider s_provider;
  return s_provider;
}

constexpr int kGapToWindow = 8;

// The window that shows the drawing: the parent's, else the main frame's; null when not on screen.
const QWidget* drawingWindow(const QWidget* parent) {
  const QWidget* widget = parent ? parent : GetKwSystemServices()->GetMainFrame()->GetWidget();
  const QWidget* window = widget ? widget->window() : nullptr;
  return window && window->isVisible() && !window->isMinimized() ? window : nullptr;
}

QPoint keptOnScreen(const QPoint& at, const QSize& dialog, const QRect& screen) {
  return {qMax(qMin(at.x(), screen.right() + 1 - dialog.width()), screen.left()),
          qMax(qMin(at.y(), screen.bottom() + 1 - dialog.height()), screen.top())};
}

qint64 coveredPart(const QRect& dialog, const QRect& area) {
  const QRect covered = dialog.intersected(area);
  return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

// Where the dialog covers least of the edited area; of places that cover as little, the nearest to
// the usual one. How much is covered changes only where an edge of the dialog meets an edge of the
// area or of the screen, so those places are the ones to try.
QPoint leastCovering(const QPoint& usual, const QSize& dialog, const QRect& screen,
                     const QRect& edited) {
  const int gap = kGapToWindow;
  const int xs[] = {usual.x(), screen.left(), screen.right() + 1 - dialog.width(),
                    edited.left() - gap - dialog.width(), edited.right() + 1 + gap};
  const int ys[] = {usual.y(), screen.top(), screen.bottom() + 1 - dialog.height(),
                    edited.top() - gap - dialog.height(), edited.bottom() + 1 + gap};
  QPoint best = usual;
  std::pair<qint64, int> bestCost{coveredPart(QRect(usual, dialog), edited), 0};
  for (const int x : xs)
    for (const int y : ys) {
      const QPoint at = keptOnScreen({x, y}, dialog, screen);
      const std::pair<qint64, int> cost{coveredPart(QRect(at, dialog), edited),
                                        (at - usual).manhattanLength()};
      if (cost < bestCost) {
        best = at;
        bestCost = cost;
      }
    }
  return best;
}

// Beside the window, so that the drawing stays visible: on its right where the dialog fits, else
// on its left. Where neither side has room, where it covers least of what the command edits,
// else on the side with more room, as close to the window as the screen allows.
QPoint besideWindow(const QRect& window, const QSize& dialog, const QRect& screen,
                    const QRect& edited) {
  const int roomRight = screen.right() - window.right() - kGapToWindow;
  const int roomLeft = window.left() - screen.left() - kGapToWindow;
  const int right = window.right() + 1 + kGapToWindow;
  const int left = window.left() - kGapToWindow - dialog.width();
  const bool onTheRight = roomRight >= dialog.width() || roomRight >= roomLeft;
  const QPoint usual = keptOnScreen({onTheRight ? right : left, window.top()}, dialog, screen);
  const bool noRoom = roomRight < dialog.width() && roomLeft < dialog.width();
  const QRect shownEdited = edited.intersected(screen);
  return noRoom && !shownEdited.isEmpty() ? leastCovering(usual, dialog, screen, shownEdited)
                                          : usual;
}

// On the screen of the drawing's window, beside it; centred on the screen when no such window is
// shown.
void placeBesideDrawing(QDialog& dialog) {
  const QWidget* window = drawingWindow(dialog.parentWidget());
  QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect available = screen->availableGeometry();
  const QSize size = dialog.frameGeometry().size();
  const KwHost::EditedAreaProvider& edited = editedAreaProvider();
  if (window)
    dialog.move(besideWindow(window->frameGeometry(), size, available,
                             edited ? edited() : QRect()));
  else
    dialog.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available).topLeft());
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

void setDialogBaseAddsContextHelp(bool adds) { baseAddsContextHelp() = adds; }

EditedAreaProvider setEditedAreaProvider(EditedAreaProvider provider) {
  return std::exchange(editedAreaProvider(), std::move(provider));
}

ScopedDialogDriver::ScopedDialogDriver(DialogDriver driver)
    : m_previous(setDialogDriver(std::move(driver))) {}

ScopedDialogDriver::~ScopedDialogDriver() { setDialogDriver(std::move(m_previous)); }

}  // namespace KwHost

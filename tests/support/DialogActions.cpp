/*
 * Turns user actions into synthetic Qt input. Clicks and Escape go through QTest, and the close
 * button becomes a QCloseEvent sent to the native window. A watchdog timer rejects any modal
 * dialog still open and reports a non-fatal test failure.
 */
#include "DialogActions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QDialog>
#include <QWindow>

namespace KurvelTest {

void click(QAbstractButton* button) {
  // A null button is skipped, such as one that child() failed to find and has already reported.
  if (button)
    QTest::mouseClick(button, Qt::LeftButton);
}

void pressEscape(QWidget& widget) { QTest::keyClick(&widget, Qt::Key_Escape); }

void pressCloseButton(QWidget& window) {
  QWindow* handle = window.window()->windowHandle();
  if (!handle) {
    ADD_FAILURE() << "the window has no native window to close";
    return;
  }
  QCloseEvent close;
  QCoreApplication::sendEvent(handle, &close);
}

ModalWatchdog::ModalWatchdog(int milliseconds) {
  // The timer repeats, so a dialog still open after another period is caught again.
  QObject::connect(&m_timer, &QTimer::timeout, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    ADD_FAILURE() << "modal dialog \"" << dialog->windowTitle().toStdString()
                  << "\" was still open when the watchdog ran out";
    dialog->reject();
  });
  m_timer.start(milliseconds);
}

}  // namespace KurvelTest

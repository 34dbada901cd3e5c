#pragma once

#include <QAbstractButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// What a user does to a dialog, as events.
namespace KurvelTest {

void click(QAbstractButton* button);
void pressEscape(QWidget& widget);
// The window's close button: the close request that the window system sends.
void pressCloseButton(QWidget& window);

// Fails the test and rejects the modal dialog still open once the time is up (again after each
// further period), so that a dialog nobody answers fails the test instead of hanging it.
class ModalWatchdog {
public:
  explicit ModalWatchdog(int milliseconds = 20000);

private:
  QTimer m_timer;
};

// The child of that object name; a test failure when there is none.
template <class T> T* child(const QObject& parent, const QString& objectName) {
  T* found = parent.findChild<T*>(objectName);
  if (!found)
    ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named "
                  << objectName.toStdString();
  return found;
}

}  // namespace KurvelTest

#pragma once

#include "Script.h"

#include <QRect>
#include <QString>

class QAbstractButton;
class QDialog;
class QWidget;

// The box or circle of a check box or radio button, in its own coordinates; null for another
// button.
QRect indicatorArea(const QAbstractButton& button);

// Acts on an open dialog as a user would: mouse clicks and key presses sent as input events to
// the widgets named by their object names.
class DialogRobot {
public:
  explicit DialogRobot(QDialog& dialog) : m_dialog(dialog) {}

  // Empty when the action was done; otherwise what kept it from being done.
  QString perform(const DialogAction& action);

private:
  QString type(QWidget& widget, const QString& text);
  QString click(QWidget& widget);
  QString choose(QWidget& widget, const QString& text);
  QString pressButton(const QString& caption);
  QString escape();
  QString close();
  QString screenshot(const QString& path);
  QString findUsable(const QString& name, QWidget*& widget) const;
  QString title() const;

  QDialog& m_dialog;
};

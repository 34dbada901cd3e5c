/*
 * Drives an open dialog through QTest input events the way a user would, and reports each failure
 * as a sentence naming the dialog and the widget. perform handles the dialog-wide actions itself:
 * buttons by caption, Escape, the frame's close, moves and screenshots. For every other action it
 * first resolves the widget by object name through findUsable, which rejects missing, hidden or
 * disabled widgets, and only then types, clicks or chooses. After a widget action the event loop
 * is pumped, so the dialog's reactions have landed before the next action runs.
 */
#include "DialogRobot.h"

#include "KeyboardText.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

namespace {

// Where a user clicks a button: on the box or circle of a check box or radio button, which
// answers clicks only there and on its text, else the middle.
QPoint clickPoint(QAbstractButton& button) {
  const QRect indicator = indicatorArea(button);
  // indicatorArea is null for any button other than a check box or radio button, so push buttons
  // are clicked at their middle.
  return indicator.isValid() ? indicator.center() : button.rect().center();
}

// The widget that gets a user's keys once the field has been clicked.
QWidget* keyTarget(QWidget& field) {
  // When focus sits on a child of the field, such as an inner line edit, that child is returned,
  // since key events sent to the outer widget would not reach the editor.
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == &field || field.isAncestorOf(focus)))
    return focus;
  return &field;
}

// Quoted, comma-separated item texts for error messages, or "nothing" for an empty combo.
QString itemsOf(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i)
    items << QStringLiteral("\"%1\"").arg(combo.itemText(i));
  return items.isEmpty() ? QStringLiteral("nothing") : items.join(QStringLiteral(", "));
}

// What the screen shows: the window system's picture where it gives one, else the host's windows
// painted where they stand.
QImage screenPicture() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen there is no picture, and screenshot reports the null image as a failure.
  if (!screen)
    return QImage();
  QImage picture = screen->grabWindow(0).toImage();
  // When the grab of the whole screen yields a null image, the visible windows are painted onto a
  // black picture instead.
  if (!picture.isNull())
    return picture;
  picture = QImage(screen->geometry().size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  // Ordinary windows are painted in a first pass and dialogs in a second, so dialogs land on top
  // whatever order topLevelWidgets returns.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && !qobject_cast<QDialog*>(window))
      painter.drawPixmap(window->geometry().topLeft(), window->grab());
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && qobject_cast<QDialog*>(window))
      painter.drawPixmap(window->geometry().topLeft(), window->grab());
  }
  return picture;
}

}  // namespace

QRect indicatorArea(const QAbstractButton& button) {
  const bool checkBox = qobject_cast<const QCheckBox*>(&button) != nullptr;
  const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
  if (!checkBox && !radio)
    return QRect();
  // The option is built as the button would build it for painting, so the style reports the
  // indicator rectangle the user actually sees.
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  return button.style()->subElementRect(
      checkBox ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, &button);
}

QString DialogRobot::perform(const DialogAction& action) {
  using Kind = DialogAction::Kind;
  // Actions that need no named widget return from this switch; every other kind falls through to
  // the widget lookup.
  switch (action.kind) {
  case Kind::Ok: return pressButton(QStringLiteral("OK"));
  case Kind::Cancel: return pressButton(QStringLiteral("Cancel"));
  case Kind::Escape: return escape();
  case Kind::Close: return close();
  case Kind::Screenshot: return screenshot(action.text);
  case Kind::Move:
    m_dialog.move(action.position);  // the window moved there, as the window system would
    // Lets the move take effect before a following action or screenshot.
    QApplication::processEvents();
    return QString();
  default: break;
  }
  QWidget* widget = nullptr;
  const QString problem = findUsable(action.widget, widget);
  if (!problem.isEmpty())
    return problem;
  QString result;
  // Any kind not handled above that is neither Type nor Click is treated as a choice from a list.
  if (action.kind == Kind::Type)
    result = type(*widget, action.text);
  else if (action.kind == Kind::Click)
    result = click(*widget);
  else
    result = choose(*widget, action.text);
  // Runs the reactions that the input caused, so they have happened by the time the result is
  // reported.
  QApplication::processEvents();
  return result;
}

QString DialogRobot::title() const {
  return m_dialog.windowTitle();
}

// Checks presence, then visibility, then enabled state, and reports the first that fails; widget
// is null only when no child has the name.
QString DialogRobot::findUsable(const QString& name, QWidget*& widget) const {
  widget = m_dialog.findChild<QWidget*>(name);
  if (!widget)
    return QStringLiteral("the dialog \"%1\" has no widget named \"%2\"").arg(title(), name);
  if (!widget->isVisible())
    return QStringLiteral("\"%1\" is not shown in the dialog \"%2\"").arg(name, title());
  if (!widget->isEnabled())
    return QStringLiteral("\"%1\" is disabled in the dialog \"%2\"").arg(name, title());
  return QString();
}

// Finds the line edit a user would type into: a spin box's inner editor, an editable combo's line
// edit, or the widget itself when it is a line edit. A non-editable combo gets none.
QString DialogRobot::type(QWidget& widget, const QString& text) {
  auto* spin = qobject_cast<QAbstractSpinBox*>(&widget);
  auto* combo = qobject_cast<QComboBox*>(&widget);
  QLineEdit* edit = qobject_cast<QLineEdit*>(&widget);
  if (spin)
    edit = spin->findChild<QLineEdit*>();
  else if (combo)
    edit = combo->isEditable() ? combo->lineEdit() : nullptr;
  if (!edit)
    return QStringLiteral("\"%1\" is no field to type in").arg(widget.objectName());
  // The click gives focus as a user's would; when it does not, focus is set by hand so the keys
  // still arrive.
  QTest::mouseClick(edit, Qt::LeftButton);
  if (!widget.hasFocus() && !edit->hasFocus())
    widget.setFocus(Qt::MouseFocusReason);
  QWidget* target = keyTarget(widget);
  // Ctrl+A selects the existing text, so the typed text or the Backspace replaces it instead of
  // being appended to it.
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(target, Qt::Key_Backspace);
  else
    typeAsKeys(*target, text);
  QTest::keyClick(target, Qt::Key_Tab);  // leaves the field, which takes the value
  // For spin boxes the shown text need not equal the typed one, so the numbers are compared
  // instead. The text is read with the C locale, so "2.5" means 2.5 whatever the user's locale,
  // and only a QDoubleSpinBox's value is checked, within 1e-9.
  if (spin) {
    bool isNumber = false;
    const double wanted = QLocale::c().toDouble(text, &isNumber);
    auto* number = qobject_cast<QDoubleSpinBox*>(spin);
    if (isNumber && number && qAbs(number->value() - wanted) > 1e-9)
      return QStringLiteral("\"%1\" shows %2 after typing \"%3\"")
          .arg(widget.objectName(), spin->text(), text);
    // A text that is not a number is reported after its keys were already sent to the field.
    if (!isNumber)
      return QStringLiteral("\"%1\" takes numbers only, not \"%2\"").arg(widget.objectName(), text);
  } else if (edit->text() != text) {
    return QStringLiteral("\"%1\" shows \"%2\" after typing \"%3\"")
        .arg(widget.objectName(), edit->text(), text);
  }
  return QString();
}

QString DialogRobot::click(QWidget& widget) {
  // Buttons are clicked at clickPoint so that check boxes and radio buttons toggle; other widgets
  // are clicked at their centre.
  if (auto* button = qobject_cast<QAbstractButton*>(&widget))
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, clickPoint(*button));
  else
    QTest::mouseClick(&widget, Qt::LeftButton);
  return QString();
}

QString DialogRobot::choose(QWidget& widget, const QString& text) {
  auto* combo = qobject_cast<QComboBox*>(&widget);
  if (!combo)
    return QStringLiteral("\"%1\" is no list to choose from").arg(widget.objectName());
  // An exact match wins over a case-insensitive one: "ok" finds an item "OK" only when no item
  // reads exactly "ok".
  int row = combo->findText(text, Qt::MatchExactly);
  if (row < 0)
    row = combo->findText(text, Qt::MatchFixedString);
  if (row < 0)
    return QStringLiteral("\"%1\" has no item \"%2\"; it lists %3")
        .arg(widget.objectName(), text, itemsOf(*combo));
  // Choosing the item already shown sends no input at all.
  if (combo->currentIndex() == row)
    return QString();
  // The list is opened by a click as a user would; showPopup opens it when the click left it
  // closed.
  QTest::mouseClick(combo, Qt::LeftButton);  // opens the list
  QAbstractItemView* list = combo->view();
  if (!list->isVisible())
    combo->showPopup();
  // The index uses the combo's model column and root index, so the row maps to the item the list
  // actually shows.
  const QModelIndex item =
      combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
  list->scrollTo(item);
  const QPoint where = list->visualRect(item).center();
  // A real pointer reaches the item by moving over it, so a move event precedes the click.
  QMouseEvent hover(QEvent::MouseMove, where, list->viewport()->mapToGlobal(where), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &hover);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, where);
  // A popup still open after the click is closed so that it does not cover the dialog for later
  // actions; whether the row was taken is judged by the index check below.
  if (list->isVisible())
    combo->hidePopup();
  if (combo->currentIndex() != row)
    return QStringLiteral("\"%1\" did not take \"%2\"; it shows \"%3\"")
        .arg(widget.objectName(), text, combo->currentText());
  return QString();
}

QString DialogRobot::pressButton(const QString& caption) {
  // Captions are compared with mnemonic ampersands removed and case ignored, so "&OK" and "Ok"
  // both match "OK". The first visible match is the one used; if it is disabled, that is reported
  // rather than searching further.
  for (QPushButton* button : m_dialog.findChildren<QPushButton*>()) {
    if (button->text().remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0
        && button->isVisible()) {
      if (!button->isEnabled())
        return QStringLiteral("the %1 button of the dialog \"%2\" is disabled")
            .arg(caption, title());
      QTest::mouseClick(button, Qt::LeftButton);
      return QString();
    }
  }
  return QStringLiteral("the dialog \"%1\" has no %2 button").arg(title(), caption);
}

QString DialogRobot::escape() {
  QWidget* focus = m_dialog.focusWidget();
  // Escape goes to the focused child, as a real key press would, and to the dialog itself when
  // nothing has focus.
  QTest::keyClick(focus ? focus : &m_dialog, Qt::Key_Escape);
  return QString();
}

// The close button of the window's frame: the window system's close request.
QString DialogRobot::close() {
  // Sending the close event to the native window lets the dialog's own close handling run as it
  // would for a frame close; a dialog without a native window is closed directly.
  if (QWindow* handle = m_dialog.windowHandle()) {
    QCloseEvent request;
    QApplication::sendEvent(handle, &request);
  } else {
    m_dialog.close();
  }
  return QString();
}

QString DialogRobot::screenshot(const QString& path) {
  // Pending paint events are handled first, so the picture shows the latest state.
  QApplication::processEvents();
  const QImage picture = screenPicture();
  // A null picture and a failed write give the same message.
  if (picture.isNull() || !picture.save(path, "PNG"))
    return QStringLiteral("could not write the screenshot \"%1\"").arg(path);
  return QString();
}

// The "Curved Text" form on a bare dialog: names, layout, focus order, limits and the button
// behaviour that the form alone gives, before any dialog code connects to it.
#include "ui_Dlg_QT_Kurvel.h"

#include "QtTestPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QHelpEvent>
#include <QMetaMethod>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dialog = std::make_unique<QDialog>();
    m_form.setupUi(m_dialog.get());
  }

  void showDialog() {
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
  }

  template <class Widget = QWidget>
  Widget* child(const char* name) const {
    return m_dialog->findChild<Widget*>(QString::fromLatin1(name));
  }

  std::unique_ptr<QDialog> m_dialog;
  Ui::Dlg_QT_Kurvel m_form;
};

TEST(FormNaming, unnamedDialogIsNamedAndNamedOneKeepsItsName) {
  struct Case {
    const char* meaning;
    const char* givenName;
    const char* nameAfterSetup;
  };
  const Case cases[] = {
      {"an unnamed dialog takes the form's name", "", "Dlg_QT_Kurvel"},
      {"a named dialog keeps its name", "kurvelEditor", "kurvelEditor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    QDialog dialog;
    dialog.setObjectName(QString::fromLatin1(c.givenName));
    Ui::Dlg_QT_Kurvel form;
    form.setupUi(&dialog);
    EXPECT_EQ(dialog.objectName(), QString::fromLatin1(c.nameAfterSetup));
  }
}

TEST_F(FormTest, hasTitleSizeAndGridLayouts) {
  EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Curved Text"));
  EXPECT_EQ(m_dialog->size(), QSize(407, 383));
  EXPECT_EQ(m_dialog->layout(), m_form.gridLayout);
  EXPECT_EQ(m_form.widget->layout(), m_form.gridLayout_3);
  EXPECT_EQ(m_form.gridLayout->rowCount(), 13);
  EXPECT_EQ(m_form.gridLayout->columnCount(), 8);
}

// The form members that can take the keyboard focus, in the order of the focus chain.
QStringList focusChainMembers(QDialog* dialog) {
  QStringList members;
  for (QWidget* widget = dialog->nextInFocusChain(); widget != dialog;
       widget = widget->nextInFocusChain()) {
    const QString name = widget->objectName();
    if (widget->focusPolicy() != Qt::NoFocus && !name.isEmpty() && !name.startsWith("qt_"))
      members << name;
  }
  return members;
}

// Where Tab takes the focus from the focused widget on, until it comes back to a widget seen.
QStringList tabStops() {
  QStringList stops;
  QWidget* focused = QApplication::focusWidget();
  while (focused && !stops.contains(focused->objectName())) {
    stops << focused->objectName();
    QTest::keyClick(focused, Qt::Key_Tab);
    focused = QApplication::focusWidget();
  }
  return stops;
}

TEST_F(FormTest, focusChainFollowsMemberOrder) {
  const QStringList memberOrder = {
      "radioOutward",     "convex",          "radioInward",     "concave",
      "txText",           "flipText",        "txLeftOffset",    "txOffsetFromArc",
      "txTextsize",       "txXScale",        "txCharSpacing",   "txStyle",
      "fontComboBox",     "color",           "acceptButton",    "ButtonCancel",
      "helpButton",       "txRightOffset",   "Btn_Align_Left",  "Btn_Align_Center",
      "Btn_Align_Right",  "Btn_Align_Fit",   "Btn_Font_Bold",   "Btn_Font_Italic",
      "Btn_Font_Underline"};
  EXPECT_EQ(focusChainMembers(m_dialog.get()), memberOrder);
}

// Tab follows the focus chain, but Qt stops only once in each set of auto-exclusive buttons:
// at the radio button that took the focus when the dialog opened, and at the first alignment
// button.
TEST(FormTabKey, stopsInMemberOrderPassingOverDisabledOffsets) {
  struct Case {
    const char* meaning;
    bool offsetsEnabled;
    QStringList stops;
  };
  const QStringList head = {"radioOutward", "txText", "flipText"};
  const QStringList middle = {"txOffsetFromArc", "txTextsize",   "txXScale",
                              "txCharSpacing",   "txStyle",      "fontComboBox",
                              "color",           "acceptButton", "ButtonCancel",
                              "helpButton"};
  const QStringList tail = {"Btn_Align_Left", "Btn_Font_Bold", "Btn_Font_Italic",
                            "Btn_Font_Underline"};
  const Case cases[] = {
      {"offset fields disabled, as the form leaves them", false, head + middle + tail},
      {"offset fields enabled", true,
       head + QStringList{"txLeftOffset"} + middle + QStringList{"txRightOffset"} + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    QDialog dialog;
    Ui::Dlg_QT_Kurvel form;
    form.setupUi(&dialog);
    form.txLeftOffset->setEnabled(c.offsetsEnabled);
    form.txRightOffset->setEnabled(c.offsetsEnabled);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(tabStops(), c.stops);
  }
}

TEST_F(FormTest, rowNineHoldsLabelFieldAndSpacerColumns) {
  struct Cell {
    const char* member;
    QWidget* widget;
    QSpacerItem* spacer;
    int column;
  };
  const Cell cells[] = {
      {"label_8", m_form.label_8, nullptr, 0},
      {"txOffsetFromArc", m_form.txOffsetFromArc, nullptr, 1},
      {"horizontalSpacer_5", nullptr, m_form.horizontalSpacer_5, 2},
      {"label_9", m_form.label_9, nullptr, 3},
      {"txLeftOffset", m_form.txLeftOffset, nullptr, 4},
      {"horizontalSpacer_4", nullptr, m_form.horizontalSpacer_4, 5},
      {"label_10", m_form.label_10, nullptr, 6},
      {"txRightOffset", m_form.txRightOffset, nullptr, 7},
  };
  QGridLayout* grid = m_form.gridLayout;
  for (const Cell& cell : cells) {
    SCOPED_TRACE(cell.member);
    const int item = cell.widget ? grid->indexOf(cell.widget) : grid->indexOf(cell.spacer);
    ASSERT_GE(item, 0);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(item, &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(column, cell.column);
    EXPECT_EQ(rowSpan, 1);
    EXPECT_EQ(columnSpan, 1);
  }
}

TEST_F(FormTest, spinBoxesKeepTheirLimitsAndFourDecimals) {
  struct Limits {
    const char* member;
    double minimum;
  };
  const Limits boxes[] = {
      {"txTextsize", 0.0},      {"txXScale", 0.1},     {"txCharSpacing", 0.2},
      {"txOffsetFromArc", 0.0}, {"txLeftOffset", 0.0}, {"txRightOffset", 0.0},
  };
  for (const Limits& limits : boxes) {
    SCOPED_TRACE(limits.member);
    auto* box = child<CKwQtUnitSpinBox>(limits.member);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->decimals(), 4);
    box->setValue(limits.minimum - 0.05);
    EXPECT_DOUBLE_EQ(box->value(), limits.minimum);
    box->setValue(2e9);
    EXPECT_DOUBLE_EQ(box->value(), 1e9);
    box->setValue(1.234567);
    EXPECT_DOUBLE_EQ(box->value(), 1.2346);
  }
}

TEST_F(FormTest, typedWidthFactorBelowItsMinimumIsNotTaken) {
  showDialog();
  CKwQtUnitSpinBox* box = m_form.txXScale;
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("0.05"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_GE(box->value(), 0.1);
  EXPECT_GE(box->text().toDouble(), 0.1);
}

TEST_F(FormTest, radioButtonsShareOneExclusiveSetInTheBareForm) {
  showDialog();
  QRadioButton* const radios[] = {m_form.radioOutward, m_form.convex, m_form.radioInward,
                                  m_form.concave};
  for (QRadioButton* clicked : radios) {
    SCOPED_TRACE(clicked->objectName().toStdString());
    QTest::mouseClick(clicked, Qt::LeftButton);
    for (QRadioButton* radio : radios)
      EXPECT_EQ(radio->isChecked(), radio == clicked) << radio->objectName().toStdString();
  }
}

// Qt looks for the partners of an auto-exclusive button among all buttons below its parent,
// so in the bare form the alignment buttons would count the checked radio button of `widget`
// as one of theirs. The dialog puts the radio buttons into button groups, which takes them out.
TEST_F(FormTest, alignmentButtonsAreExclusiveAndStayChecked) {
  auto* sides = new QButtonGroup(m_dialog.get());
  sides->addButton(m_form.convex);
  sides->addButton(m_form.concave);
  auto* directions = new QButtonGroup(m_dialog.get());
  directions->addButton(m_form.radioOutward);
  directions->addButton(m_form.radioInward);
  showDialog();
  QToolButton* const alignments[] = {m_form.Btn_Align_Left, m_form.Btn_Align_Center,
                                     m_form.Btn_Align_Right, m_form.Btn_Align_Fit};
  EXPECT_TRUE(m_form.Btn_Align_Center->isChecked());
  for (QToolButton* clicked : alignments) {
    SCOPED_TRACE(clicked->objectName().toStdString());
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(clicked, Qt::LeftButton);
      for (QToolButton* button : alignments)
        EXPECT_EQ(button->isChecked(), button == clicked) << button->objectName().toStdString();
    }
  }
}

TEST_F(FormTest, fontStyleButtonsToggleIndependently) {
  showDialog();
  QToolButton* const styles[] = {m_form.Btn_Font_Bold, m_form.Btn_Font_Italic,
                                 m_form.Btn_Font_Underline};
  bool expected[] = {false, false, false};
  const int clicks[] = {0, 1, 2, 0, 2};
  for (int clicked : clicks) {
    QTest::mouseClick(styles[clicked], Qt::LeftButton);
    expected[clicked] = !expected[clicked];
    for (int style = 0; style < 3; ++style)
      EXPECT_EQ(styles[style]->isChecked(), expected[style]) << "after clicking " << clicked;
    EXPECT_TRUE(m_form.Btn_Align_Center->isChecked());
  }
}

TEST_F(FormTest, pictureWidgetsShowNoTextButTheirImageAndTooltip) {
  showDialog();
  struct Picture {
    const char* member;
    const char* toolTip;
  };
  const Picture pictures[] = {
      {"label_2", "Text height"},
      {"label_3", "Width factor"},
      {"label_4", "Characters spacing"},
      {"Btn_Align_Left", "Align to the left"},
      {"Btn_Align_Center", "Center along the arc"},
      {"Btn_Align_Right", "Align to the right"},
      {"Btn_Align_Fit", "Fit along the arc"},
      {"Btn_Font_Bold", "Bold"},
      {"Btn_Font_Italic", "Italic"},
      {"Btn_Font_Underline", "Underline"},
  };
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.member);
    QWidget* widget = child(picture.member);
    ASSERT_NE(widget, nullptr);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_TRUE(label->text().isEmpty());
      EXPECT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
    } else {
      auto* button = qobject_cast<QToolButton*>(widget);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->text().isEmpty());
      EXPECT_FALSE(button->icon().pixmap(16).isNull());
    }
    const QPoint centre = widget->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &hover);
    QTRY_COMPARE(QToolTip::text(), QString::fromLatin1(picture.toolTip));
    QToolTip::hideText();
  }
}

// The signals of an object that reach a receiver other than the object itself (some Qt widgets
// wire their own signals to their own slots). Disconnecting reports whether there was anything
// to disconnect.
QStringList signalsReachingOthers(QObject* object) {
  QStringList connected;
  const QMetaObject* meta = object->metaObject();
  for (int method = QObject::staticMetaObject.methodCount(); method < meta->methodCount();
       ++method) {
    const QMetaMethod signal = meta->method(method);
    if (signal.methodType() != QMetaMethod::Signal)
      continue;
    QObject::disconnect(object, signal, object, QMetaMethod());
    if (QObject::disconnect(object, signal, nullptr, QMetaMethod()))
      connected << QString::fromLatin1(signal.methodSignature());
  }
  return connected;
}

TEST_F(FormTest, setupUiConnectsNoSignal) {
  QList<QObject*> members = {m_dialog.get()};
  for (QObject* object : m_dialog->findChildren<QObject*>()) {
    const QString name = object->objectName();
    if (!name.isEmpty() && !name.startsWith("qt_"))
      members << object;
  }
  EXPECT_EQ(members.size(), 1 + 61 - 8);  // the dialog and every member but the spacer items
  for (QObject* member : members) {
    SCOPED_TRACE(member->objectName().toStdString());
    EXPECT_EQ(signalsReachingOthers(member), QStringList());
  }
}

}  // namespace

#pragma once

// What the dialog tests do to the "Curved Text" dialog, as a user and as the command would.
#include "Dlg_QT_Kurvel.h"

#include "DocumentTest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace KurvelTest {

// Shows the dialog as exec() would, without its modal loop, and waits until it is on screen.
inline void showOnScreen(QWidget& dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// Opens the box's list, walks to the entry with the arrow keys and takes it with Return: the
// box changes once, straight to that entry.
inline void chooseEntry(QComboBox* box, const QString& text) {
  const int target = box->findText(text, Qt::MatchFixedString);
  ASSERT_GE(target, 0) << "no entry " << text.toStdString() << " in "
                       << box->objectName().toStdString();
  box->showPopup();
  QAbstractItemView* list = box->view();
  for (int step = 0; list->currentIndex().row() != target && step <= box->count(); ++step)
    QTest::keyClick(list, list->currentIndex().row() < target ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(box->currentIndex(), target);
}

// Clicks a check box or radio button on its indicator, where a user clicks it: a wide one's
// middle may lie beyond its label, where a click does nothing.
inline void tick(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Replaces what a field shows by typing: select all, then the keys.
inline void typeInto(QWidget* field, const QString& text) {
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(field, Qt::Key_Delete);
  else
    QTest::keyClicks(field, text);
}

// A document with the dialog of the CURVEDTEXT command on top of it.
class DialogTest : public DocumentTest {
protected:
  void TearDown() override {
    m_dialog.reset();
    DocumentTest::TearDown();
  }

  Dlg_QT_Kurvel& makeDialog() {
    m_dialog = std::make_unique<Dlg_QT_Kurvel>(nullptr);
    return *m_dialog;
  }

  // Constructs the dialog and loads it from the text, as the command does before exec().
  Dlg_QT_Kurvel& loadDialog(const OdDbObjectId& textId, bool existing) {
    makeDialog();
    m_dialog->m_bExisting = existing;
    m_dialog->setKurvelId(textId);
    return *m_dialog;
  }

  Dlg_QT_Kurvel& dialog() const { return *m_dialog; }

private:
  std::unique_ptr<Dlg_QT_Kurvel> m_dialog;
};

}  // namespace KurvelTest

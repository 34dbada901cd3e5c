/*
 * Helpers for command tests. entitiesOf and heldOpenForWrite inspect the test database.
 * WatchedInput passes each host request through a watch callback before the script answers it. The
 * dialog helpers drive widgets by object name with simulated keys, as a user would. WatchedInput
 * installs itself as the host's input source when constructed and restores the previous one when
 * destroyed, so instances must be nested.
 */
#include "CommandTest.h"

#include "DbBlockTable.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QTest>

namespace KurvelTest {

std::vector<OdDbObjectId> CommandTest::entitiesOf(OdRxClass* rxClass) const {
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr space = db().getModelSpaceId().openObject(OdDb::kForRead);
  // Only model space is scanned; isKindOf counts subclasses too.
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (it->entity()->isKindOf(rxClass))
      ids.push_back(it->objectId());
  return ids;
}

bool CommandTest::heldOpenForWrite(const OdDbObjectId& id) const {
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  // False as well when the object cannot be opened at all.
  return !object.isNull() && object->isWriteEnabled();
}

WatchedInput::WatchedInput(KwHost::ScriptedInput& script, Watch watch)
    : m_script(script), m_watch(std::move(watch)), m_previous(KwHost::inputSource()) {
  KwHost::setInputSource(this);
}

WatchedInput::~WatchedInput() { KwHost::setInputSource(m_previous); }

KwHost::Answer WatchedInput::answer(const KwHost::Request& request) {
  // The watch sees each request before it is answered, so it can check state at prompt time.
  m_watch(request);
  return m_script.answer(request);
}

void typeText(CKwDialog& dialog, const QString& text) {
  auto* field = child<QLineEdit>(dialog, "txText");
  QTest::keyClick(field, Qt::Key_End);  // the dialog opens with the whole text selected
  QTest::keyClicks(field, text);
}

void clickButton(CKwDialog& dialog, const char* objectName) {
  click(child<QAbstractButton>(dialog, objectName));
}

void chooseItem(CKwDialog& dialog, const char* comboName, const QString& itemText) {
  auto* combo = child<QComboBox>(dialog, comboName);
  const int index = combo->findText(itemText, Qt::MatchFixedString);
  // On failure the assertion returns from this function, so no keys are sent.
  ASSERT_GE(index, 0) << itemText.toStdString();
  // A user picks from the list with the keyboard: focus, then arrow keys to the item.
  combo->setFocus();
  // At most count() steps, so a list that ignores the keys cannot loop for ever; the expectation
  // below then reports it.
  for (int step = 0; step < combo->count() && combo->currentIndex() != index; ++step)
    QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  EXPECT_EQ(combo->currentIndex(), index);
}

void replaceSpinText(CKwDialog& dialog, const char* spinName, const QString& text) {
  auto* spin = child<QAbstractSpinBox>(dialog, spinName);
  spin->setFocus();
  // Select all, then delete, so the typed text replaces the value instead of joining it.
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(spin, Qt::Key_Delete);
  QTest::keyClicks(spin, text);
}

}  // namespace KurvelTest

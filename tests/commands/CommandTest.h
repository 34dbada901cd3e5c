#pragma once

#include "KurvelModule.h"
#include "MarkingTranslator.h"

#include "DbArcAlignedText.h"
#include "CKwDialog.h"
#include "DbSnapshot.h"

#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <vector>

namespace KurvelTest {

// The module loaded and a drawing to run its commands on.
class CommandTest : public ModuleTest {
protected:
  // The entities of model space of that class, in drawing order.
  std::vector<OdDbObjectId> entitiesOf(OdRxClass* rxClass) const;
  // Whether an object is still held open by someone: opening it for read then shows write mode.
  bool heldOpenForWrite(const OdDbObjectId& id) const;
  OdDbArcAlignedTextPtr openText(const OdDbObjectId& id) const {
    return id.openObject(OdDb::kForRead);
  }
};

// The test's script as the input source, with a look at the application each time the host asks
// something, before the answer is given. Installed for its lifetime.
class WatchedInput : public KwHost::InputSource {
public:
  using Watch = std::function<void(const KwHost::Request& request)>;
  WatchedInput(KwHost::ScriptedInput& script, Watch watch);
  ~WatchedInput() override;
  WatchedInput(const WatchedInput&) = delete;
  WatchedInput& operator=(const WatchedInput&) = delete;

  KwHost::Answer answer(const KwHost::Request& request) override;

private:
  KwHost::ScriptedInput& m_script;
  Watch m_watch;
  KwHost::InputSource* m_previous;
};

// What a user does in the "Curved Text" dialog. Typed text goes after the text already there.
void typeText(CKwDialog& dialog, const QString& text);
void clickButton(CKwDialog& dialog, const char* objectName);
void chooseItem(CKwDialog& dialog, const char* comboName, const QString& itemText);
void replaceSpinText(CKwDialog& dialog, const char* spinName, const QString& text);

}  // namespace KurvelTest

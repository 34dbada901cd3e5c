// CURVEDTEXT: lays a new curved text along a picked arc, or opens a picked one, in the
// "Curved Text" dialog. OK keeps the result; any other end leaves the drawing as it was.
#include "HostSupport.h"
#include "Commands.h"
#include "Dlg_QT_Kurvel.h"

#include "CKwEditor.h"
#include "CKwSelectionSet.h"
#include "CKwString.h"
#include "CKwSystemServices.h"
#include "DbArc.h"
#include "DbArcAlignedText.h"
#include "DbLayerTable.h"
#include "DbTextStyleTable.h"

#include <QObject>

#include <exception>
#include <memory>
#include <vector>

using namespace kurvel;

namespace {

enum class PickKind { Invalid, Cancelled, Arc, CurvedText };

struct Pick {
  PickKind kind;
  OdDbObjectId id;
};

bool isOfClass(const OdDbEntity* entity, OdRxClass* rxClass) {
  return OdRxObjectPtr(entity->queryX(rxClass), kOdRxObjAttach).get() != nullptr;
}

Pick classify(const OdDbObjectId& id) {
  OdDbEntityPtr entity = id.openObject(OdDb::kForRead);
  if (entity.isNull())
    return {PickKind::Invalid, {}};
  if (isOfClass(entity.get(), OdDbArc::desc()))
    return {PickKind::Arc, id};
  if (isOfClass(entity.get(), OdDbArcAlignedText::desc()))
    return {PickKind::CurvedText, id};
  return {PickKind::Invalid, {}};
}

// Asks until the first picked object is an arc or a curved text, or the user cancels.
Pick pickArcOrCurvedText() {
  for (;;) {
    std::unique_ptr<CKwSelectionSet> selection(activeDocument().CreateSelectionSet(1, 0));
    if (!selection)
      throw OdError(eNotApplicable, "The host gave no selection set");
    CKwEditor* editor = activeDocument().GetEditor();
    if (!editor)
      throw OdError(eNotApplicable, "The active document takes no commands");
    const CKwString prompt =
        editor->PreparePrompt(CKwString(QObject::tr("Specify an arc or an existing curved text")));
    CKwString keywordAnswer;
    if (editor->SelectEntities(1, selection.get(), 0x7f1ff, prompt, keywordAnswer, nullptr, nullptr,
                               1, 0x79, nullptr)
        != kKwNormal)
      return {PickKind::Cancelled, {}};
    const Pick pick = selection->Count() > 0 ? classify(selection->GetIdAt(0))
                                             : Pick{PickKind::Invalid, {}};
    if (pick.kind == PickKind::Invalid)
      printMessage(QObject::tr("Invalid entity"));
    selection->FinishSelection();
    if (pick.kind != PickKind::Invalid)
      return pick;
  }
}

bool isOnLockedLayer(const OdDbObjectId& textId) {
  OdDbArcAlignedTextPtr text = textId.openObject(OdDb::kForRead);
  OdDbLayerTableRecordPtr layer = text->layerId().openObject(OdDb::kForRead);
  return !layer.isNull() && layer->isLocked();
}

// The dialog writes a shape font's file name into the text's style record, which every other user
// of that style shows too; a new text that is not kept must take that back with it.
class StyleFileNames {
public:
  static StyleFileNames capture(CKwDatabase& database) {
    StyleFileNames names;
    OdDbTextStyleTablePtr table = database.getTextStyleTableId().openObject(OdDb::kForRead);
    if (table.isNull())
      return names;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbTextStyleTableRecordPtr record = it->getRecordId().openObject(OdDb::kForRead);
      if (!record.isNull())
        names.m_fileNames.push_back({record->objectId(), record->fileName()});
    }
    return names;
  }

  // Restores every record it can: one that fails does not keep the others from being restored.
  // The first failure is kept in firstError.
  void restore(std::exception_ptr& firstError) const {
    for (const auto& [id, fileName] : m_fileNames) {
      try {
        OdDbTextStyleTableRecordPtr record = id.openObject(OdDb::kForRead);
        if (record.isNull() || record->fileName() == fileName)
          continue;
        record = id.openObject(OdDb::kForWrite);
        record->setFileName(fileName);
      } catch (...) {
        if (!firstError)
          firstError = std::current_exception();
      }
    }
  }

private:
  struct StyleFileName {
    OdDbObjectId id;
    OdString fileName;
  };
  std::vector<StyleFileName> m_fileNames;
};

// Runs the loaded dialog; true when the user left it through OK. An error that the dialog kept
// from a write goes on from here.
bool runDialog(Dlg_QT_Kurvel& dialog, const OdDbObjectId& textId) {
  dialog.setKurvelId(textId);
  const bool accepted = dialog.exec() == 1;
  dialog.rethrowPendingError();
  return accepted;
}

void editCurvedText(Dlg_QT_Kurvel& dialog, const OdDbObjectId& textId) {
  if (isOnLockedLayer(textId)) {
    printMessage(QObject::tr("The entity is on a locked layer."));
    return;
  }
  activeDatabase().startUndoRecord();
  bool accepted = false;
  try {
    accepted = runDialog(dialog, textId);
  } catch (...) {
    activeDatabase().undo();
    throw;
  }
  if (!accepted)
    activeDatabase().undo();
}

OdDbArcAlignedTextPtr createStartingText() {
  CKwDatabase& database = activeDatabase();
  OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
  text->setDatabaseDefaults(&database, false);
  text->setWizardFlag(true);
  text->setTextStyle(database.GetDefaultTextStyleId());
  text->setCharSpacing(1.0);
  text->setTextSize(database.GetDefaultTextSize());
  text->setAlignment(2);
  return text;
}

// Takes the new text and its style writes back. Each step runs even when one before it failed;
// the first failure goes on from here.
void discardNewText(const OdDbArcAlignedTextPtr& text, const StyleFileNames& styles) {
  std::exception_ptr firstError;
  try {
    if (!text.isNull() && !text->objectId().isNull() && !text->isErased())
      text->erase(true);
  } catch (...) {
    firstError = std::current_exception();
  }
  styles.restore(firstError);
  if (firstError)
    std::rethrow_exception(firstError);
}

void createCurvedText(Dlg_QT_Kurvel& dialog, const OdDbObjectId& arcId) {
  const StyleFileNames styles = StyleFileNames::capture(activeDatabase());
  OdDbArcAlignedTextPtr text;
  bool accepted = false;
  try {
    UpdateBracket bracket;
    text = createStartingText();
    appendToActiveBlock(text.get());
    text->setArcId(arcId);
    bracket.close();
    text->assertWriteEnabled(true, true);
    accepted = runDialog(dialog, text->objectId());
  } catch (...) {
    discardNewText(text, styles);
    throw;
  }
  if (!accepted)
    discardNewText(text, styles);
}

QWidget* dialogParent() { return GetKwSystemServices()->GetMainFrame()->GetWidget(); }

}  // namespace

void CmdKurvel() {
  Dlg_QT_Kurvel dialog(dialogParent());
  const Pick pick = pickArcOrCurvedText();
  if (pick.kind == PickKind::Cancelled)
    return;
  const OdSmartPtr<CKwDatabase> heldDatabase(&activeDatabase());
  dialog.m_bExisting = pick.kind == PickKind::CurvedText;
  if (dialog.m_bExisting)
    editCurvedText(dialog, pick.id);
  else
    createCurvedText(dialog, pick.id);
}

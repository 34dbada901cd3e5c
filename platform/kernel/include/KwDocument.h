#pragma once

#include "CKwDatabase.h"
#include "CKwDocument.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CKwEditor;
class CKwInput;

// The stand-in's database: counts the update brackets and lets a test choose the defaults.
class KW_API KwDatabase : public CKwDatabase {
public:
  static OdSmartPtr<KwDatabase> create();

  int BeginUpdate() override;
  int EndUpdate() override;
  OdDbObjectId GetDefaultTextStyleId() override;
  double GetDefaultTextSize() override;  // the system variable "TEXTSIZE"
  OdDbObjectId GetActiveBlockId() const override;

  int updateDepth() const { return m_updateDepth; }  // 0 when every bracket is closed
  int beginUpdates() const { return m_beginUpdates; }
  int endUpdates() const { return m_endUpdates; }  // EndUpdate calls that closed a bracket
  int unmatchedEndUpdates() const { return m_unmatchedEnds; }

  // Null ids give back the defaults: the current text style (TEXTSTYLE) and model space.
  void setDefaultTextStyleId(const OdDbObjectId& styleId) { m_defaultTextStyleId = styleId; }
  void setActiveBlockId(const OdDbObjectId& blockId) { m_activeBlockId = blockId; }

  // Told after each BeginUpdate (true) and EndUpdate (false) that went through, so that a test
  // can look at the drawing at the edges of a bracket; an empty listener for none.
  using UpdateListener = std::function<void(bool opened)>;
  void setUpdateListener(UpdateListener listener) { m_updateListener = std::move(listener); }

private:
  KwDatabase() = default;

  int m_updateDepth = 0;
  int m_beginUpdates = 0;
  int m_endUpdates = 0;
  int m_unmatchedEnds = 0;
  OdDbObjectId m_defaultTextStyleId;
  OdDbObjectId m_activeBlockId;
  UpdateListener m_updateListener;
};
using KwDatabasePtr = OdSmartPtr<KwDatabase>;

// What happened to the selection sets of one document.
struct KwSelectionStats {
  int created = 0;
  int deleted = 0;
  int filled = 0;    // selections that put picks into a set (status kKwNormal)
  int finished = 0;  // FinishSelection calls
  std::vector<OdDbObjectId> lastPicked;  // what the last filled selection got
};

// A drawing open in the stand-in host. It joins the application's documents on construction and
// leaves on destruction; making it active is the owner's choice (KwHost::setActiveDocument).
class KW_API KwDocument : public CKwDocument {
public:
  // The main widget is the given one, or one of the document's own made when first asked.
  explicit KwDocument(QWidget* mainWidget = nullptr);
  ~KwDocument() override;
  KwDocument(const KwDocument&) = delete;
  KwDocument& operator=(const KwDocument&) = delete;

  CKwDatabase* GetDatabase() const override;
  CKwEditor* GetEditor() const override;
  CKwInput* GetInput() const override;
  CKwSelectionSet* CreateSelectionSet(int kind, int flags) override;
  QWidget* GetMainWidget() const override;

  KwDatabase& database() const { return *m_database; }
  // A document that takes no commands has no editor.
  void setTakesCommands(bool takesCommands) { m_takesCommands = takesCommands; }
  const KwSelectionStats& selectionStats() const { return *m_selectionStats; }

private:
  KwDatabasePtr m_database;
  std::unique_ptr<CKwEditor> m_editor;
  std::unique_ptr<CKwInput> m_input;
  std::shared_ptr<KwSelectionStats> m_selectionStats;
  QPointer<QWidget> m_mainWidget;
  mutable std::unique_ptr<QWidget> m_ownWidget;
  bool m_takesCommands = true;
};

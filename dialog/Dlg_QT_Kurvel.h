#pragma once

#include "ui_Dlg_QT_Kurvel.h"

#include "CKwDialog.h"
#include "DbObjectId.h"

#include <QString>

#include <exception>
#include <vector>

class CKwString;
class OdDbArcAlignedText;
class OdDbTextStyleTableRecord;
class OdGiTextStyle;
class QAbstractSpinBox;
class QShowEvent;
class QToolButton;

// The "Curved Text" dialog. It edits one arc-aligned text live: every change of a field is
// written into the text and the drawing is redrawn at once. The dialog keeps no copy of the
// values; taking the edits back when it is not accepted is the caller's.
class Dlg_QT_Kurvel : public CKwDialog, public Ui::Dlg_QT_Kurvel {
  Q_OBJECT
public:
  explicit Dlg_QT_Kurvel(QWidget* parent);
  ~Dlg_QT_Kurvel() override;

  // True: an existing text is edited. False: the text was just created, and every write into it
  // is bracketed by the database's BeginUpdate and EndUpdate. Set it before setKurvelId.
  bool m_bExisting = true;

  // Fills the dialog from the arc-aligned text and writes the loaded state back into it once.
  // Errors propagate, also one that the closing write-back met.
  void setKurvelId(OdDbObjectId id);
  OdDbObjectId GetKurvelId() const;
  // The name of the text style record, empty for a null id.
  QString getStringStyle(OdDbObjectId id);
  // Fills the style box, in table order, with the styles a text can take.
  void textStyles();

  // Makes button the one checked alignment button, writes when write is set, and enables the
  // offset fields that the alignment uses.
  void checkAlign(bool mode, QToolButton* button, bool write);
  void checkJustif();

  // Mute and unmute the change signals of the alignment buttons, the style and font boxes, the
  // text field and the six number fields. The pair does not nest: connectSignals unmutes all.
  void disconnectSignals();
  void connectSignals();

  int GetHelpId() const override;

  // A write that a widget's signal starts contains whatever the drawing or the host throws, keeps
  // the first such error and closes the dialog as not accepted. After exec() returns, this throws
  // the kept error (once) and does nothing when there is none.
  void rethrowPendingError();

signals:
  // Runs a complete write (its one connection) before the emission returns.
  void update();

protected:
  void showEvent(QShowEvent* event) override;

private slots:
  void ApplyChangestoKurvel(bool modePreview = true);
  void CloseWindow();
  void showHelp();
  void checkAlignC(bool mode) { checkAlign(mode, Btn_Align_Center, true); }
  void checkAlignL(bool mode) { checkAlign(mode, Btn_Align_Left, true); }
  void checkAlignR(bool mode) { checkAlign(mode, Btn_Align_Right, true); }
  void checkAlignF(bool mode) { checkAlign(mode, Btn_Align_Fit, true); }
  void onStyleChanged();

private:
  bool m_bAligning;
  OdDbObjectId m_textId;
  bool m_bFirstApply;
  std::exception_ptr m_pendingError;
  QString m_fontShown;    // the font box's font at the last write, or as the load left it
  QString m_styleOfFont;  // the style that font was shown for

  // A number field as the load filled it: the text it showed and the exact value behind it.
  struct LoadedNumber {
    const QAbstractSpinBox* field;
    QString shownText;
    double value;
  };
  std::vector<LoadedNumber> m_loadedNumbers;

  void deleteDetachedLayouts();
  void makeConnections();
  void makeLateConnections();
  void setDarkIcons();
  template <class Work> void containErrors(Work&& work);
  void keepError(std::exception_ptr error);

  void writeToText();
  int checkedAlignment() const;
  void writeLayout(OdDbArcAlignedText& text);
  bool fontBelongsToStyle(const QString& fontName, const QString& styleName);
  void writeFont(OdDbArcAlignedText& text, const CKwString& fontName, bool fontBelongsToStyle);
  void writeShapeFont(OdDbArcAlignedText& text, const CKwString& fontName,
                      bool fontBelongsToStyle);
  void writeContents(OdDbArcAlignedText& text);
  double numberToWrite(const QAbstractSpinBox* field) const;

  void attachEditor();
  void loadNumber(CKwQtUnitSpinBox* field, double value);
  OdSmartPtr<OdDbTextStyleTableRecord> fillStyleList(const QString& styleName);
  void selectFont(const QString& entityFace, const QString& styleFace,
                  const OdGiTextStyle& displayStyle);
  void loadAlignment(int alignment);
};

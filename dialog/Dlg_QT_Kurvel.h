#pragma once

#include "ui_Dlg_QT_Kurvel.h"

#include "CKwDialog.h"
#include "DbFontDescription.h"
#include "DbObjectId.h"
#include "OdString.h"

#include <QString>

#include <exception>
#include <optional>
#include <utility>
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

  // What a widget showed when the load filled it, and the text's own value behind it.
  template <class Shown, class Value> struct Loaded {
    Shown shown{};
    Value value{};
    bool stillShows(const Shown& now) const { return now == shown; }
    // The text's own value while the widget still shows what the load put there, which may be
    // more than the widget can show (a rounded number, a font description the box cannot hold);
    // otherwise what the widget shows.
    Value keptOr(const Shown& now, const Value& fromWidget) const {
      return stillShows(now) ? value : fromWidget;
    }
  };
  // A code that its buttons can only stand in for: the text keeps it until the buttons first
  // show anything else, and then for good, since what the user chooses is never a stand-in.
  template <class Shown, class Value> struct StoodIn : Loaded<Shown, Value> {
    bool left = false;
    Value keptOr(const Shown& now, const Value& fromWidget) {
      left = left || !this->stillShows(now);
      return left ? fromWidget : this->value;
    }
  };
  struct FontShown {
    QString name;
    bool bold = false;
    bool italic = false;
    // Bold and italic do not apply to a shape font.
    bool operator==(const FontShown& other) const;
  };
  struct TrueTypeFont {
    OdString fileName;
    OdDbFontDescription description;
  };
  struct LoadedText {
    StoodIn<int, int> alignment;
    StoodIn<bool, int> position;   // shown: concave checked
    StoodIn<bool, int> direction;  // shown: inward checked
    OdDbObjectId style;            // written while the style box shows the text's own entry
    // Empty: the text has no font of its own and is drawn with its style's.
    Loaded<FontShown, TrueTypeFont> font;
    // The file name of the text's style record; shown: the font box's font and the style box's.
    Loaded<std::pair<QString, QString>, OdString> styleFileName;
    Loaded<QString, OdString> string;
    std::vector<std::pair<const QAbstractSpinBox*, Loaded<QString, double>>> numbers;
  };
  std::optional<LoadedText> m_loaded;

  void deleteDetachedLayouts();
  void makeConnections();
  void makeLateConnections();
  void setDarkIcons();
  template <class Work> void containErrors(Work&& work);
  void keepError(std::exception_ptr error);

  void writeToText();
  int checkedAlignment() const;
  void writeLayout(OdDbArcAlignedText& text, LoadedText& loaded);
  bool writeStyle(OdDbArcAlignedText& text, const QString& styleName, const LoadedText& loaded);
  bool fontBelongsToStyle(const QString& fontName, const QString& styleName);
  void writeFont(OdDbArcAlignedText& text, const CKwString& fontName, bool listedStyleShown,
                 bool fontOfTheStyle, const LoadedText& loaded);
  void writeShapeFont(OdDbArcAlignedText& text, const CKwString& fontName,
                      bool listedStyleShown, bool fontOfTheStyle, const LoadedText& loaded);
  bool writeStyleFont(OdDbArcAlignedText& text, const CKwString& fontName, bool fontOfTheStyle,
                      const LoadedText& loaded);
  static void writeOwnFont(OdDbArcAlignedText& text, const TrueTypeFont& font);
  void writeContents(OdDbArcAlignedText& text, const LoadedText& loaded);
  double numberToWrite(const QAbstractSpinBox* field, const LoadedText& loaded) const;

  void attachEditor();
  void loadNumber(CKwQtUnitSpinBox* field, double value, LoadedText& loaded);
  void fillStyleList(const OdDbObjectId& styleId, const QString& styleName);
  void selectFont(const QString& entityFace, const QString& styleFace,
                  const OdGiTextStyle& displayStyle);
  void loadAlignment(int alignment);
};

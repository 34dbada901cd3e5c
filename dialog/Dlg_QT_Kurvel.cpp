#include "Dlg_QT_Kurvel.h"

#include "HostSupport.h"

#include "CKwDatabase.h"
#include "CKwDocument.h"
#include "CKwHelp.h"
#include "CKwString.h"
#include "CKwSystemServices.h"
#include "CKwTTF.h"
#include "DbArcAlignedText.h"
#include "DbTextStyleTable.h"
#include "GiTextStyle.h"

#include <QButtonGroup>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

using kurvel::activeDatabase;
using kurvel::UpdateBracket;

namespace {

constexpr int kDarkIconsFlag = 0x200000;
constexpr int kHelpId = 0x20000 + 9103;

enum AlignmentCode { kFit = 1, kLeft = 2, kRight = 3, kCenter = 4 };
enum PositionCode { kConvexSide = 1, kConcaveSide = 2 };
enum DirectionCode { kOutward = 1, kInward = 2 };

// Runs its action when the scope is left, however it is left.
template <class Action> class ScopeExit {
public:
  explicit ScopeExit(Action action) : m_action(std::move(action)) {}
  ~ScopeExit() { m_action(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

private:
  Action m_action;
};

struct Connection {
  QObject* sender;
  const char* signal;
  const char* slot;
};

void connectAll(QObject* receiver, std::initializer_list<Connection> connections) {
  for (const Connection& connection : connections)
    QObject::connect(connection.sender, connection.signal, receiver, connection.slot);
}

// The widgets whose signals disconnectSignals mutes, in the order it mutes them.
std::array<QObject*, 13> mutableInputs(const Ui_Dlg_QT_Kurvel& form) {
  return {form.Btn_Align_Center, form.Btn_Align_Left,  form.Btn_Align_Right,
          form.Btn_Align_Fit,    form.txStyle,         form.fontComboBox,
          form.txText,           form.txTextsize,      form.txXScale,
          form.txOffsetFromArc,  form.txLeftOffset,    form.txRightOffset,
          form.txCharSpacing};
}

bool isShapeFontName(const QString& fontName) {
  return fontName.endsWith(QLatin1String("shx"), Qt::CaseInsensitive);
}

int findFont(const QComboBox* fonts, const QString& fontName) {
  return fonts->findData(fontName, Qt::EditRole, Qt::MatchFixedString);
}

// The name under which the font box lists the font of a display style; empty when the style's
// TrueType font is not installed.
QString styleFontName(const OdGiTextStyle& style) {
  if (style.isShxFont())
    return CKwString(style.fontFileName());
  const CKwTTFRecord* font =
      CKwTTFDatabase::instance()->findByDescriptor(style.ttfDescriptor(), true);
  return font ? font->m_faceName.qstring() : QString();
}

OdDbTextStyleTablePtr openStyleTable() {
  return activeDatabase().getTextStyleTableId().openObject(OdDb::kForRead);
}

// The styles that a text may take: neither from an external reference, nor shape files, nor
// erased; in table order, open for read.
std::vector<OdDbTextStyleTableRecordPtr> listedStyleRecords() {
  std::vector<OdDbTextStyleTableRecordPtr> records;
  const OdDbTextStyleTablePtr table = openStyleTable();
  if (table.isNull())
    return records;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr record = it->getRecord(OdDb::kForRead);
    if (!record.isNull() && !record->isDependent() && !record->isShapeFile()
        && !record->isErased())
      records.push_back(std::move(record));
  }
  return records;
}

QString fontOfStyle(const QString& styleName) {
  const OdString name = CKwString(styleName);
  const OdDbTextStyleTablePtr table = openStyleTable();
  if (table.isNull() || !table->has(name))
    return QString();
  const OdDbTextStyleTableRecordPtr record = table->getAt(name).openObject(OdDb::kForRead);
  if (record.isNull())
    return QString();
  OdGiTextStyle style;
  giFromDbTextStyle(record.get(), style);
  return styleFontName(style);
}

OdDbArcAlignedTextPtr openTextForRead(const OdDbObjectId& id) {
  OdDbArcAlignedTextPtr text = id.openObject(OdDb::kForRead);
  if (text.isNull())
    throw OdError(id.isNull() ? eNullObjectId : eWasErased);
  return text;
}

double drawingTextSize() {
  const OdResBufPtr size = activeDatabase().getSysVar(L"TEXTSIZE");
  if (size.isNull())
    throw OdError(eKeyNotFound, "TEXTSIZE");
  return size->getDouble();
}

}  // namespace

Dlg_QT_Kurvel::Dlg_QT_Kurvel(QWidget* parent)
    : CKwDialog(parent, true,
                Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Ui::Dlg_QT_Kurvel() {
  m_textId = OdDbObjectId::kNull;
  try {
    setupUi(this);
  } catch (...) {
    deleteDetachedLayouts();
    throw;
  }
  m_bFirstApply = true;
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* sides = new QButtonGroup(this);
  sides->addButton(convex);
  sides->addButton(concave);
  auto* directions = new QButtonGroup(this);
  directions->addButton(radioOutward);
  directions->addButton(radioInward);

  m_bAligning = false;
  makeConnections();
  color->setCurrentIndex(0);
  makeLateConnections();
  if (GetKwSystemServices()->GetOptions()->GetFlags() & kDarkIconsFlag)
    setDarkIcons();
}

Dlg_QT_Kurvel::~Dlg_QT_Kurvel() = default;

// The form makes each nested layout without a parent and hands it to its outer layout only once
// it is filled; a failure in between (an allocation) leaves it to nobody. The widgets, and the
// layouts already placed, go with the dialog.
void Dlg_QT_Kurvel::deleteDetachedLayouts() {
  const std::initializer_list<QLayout*> nestedLayouts = {
      horizontalLayout_4, horizontalLayout_3, gridLayout_2,     verticalLayout_54,
      horizontalLayout_2, horizontalLayout,   verticalLayout_52, verticalLayout_51};
  for (QLayout* layout : nestedLayouts)
    if (layout && !layout->parent())
      delete layout;
}

// Slots run inside Qt's event handling, which no exception may cross.
template <class Work> void Dlg_QT_Kurvel::containErrors(Work&& work) {
  if (m_pendingError)
    return;
  try {
    work();
  } catch (...) {
    keepError(std::current_exception());
  }
}

void Dlg_QT_Kurvel::keepError(std::exception_ptr error) {
  if (m_pendingError)
    return;
  m_pendingError = std::move(error);
  try {
    reject();
  } catch (...) {
    // The error kept above is the one to report; later writes stay suppressed by it.
  }
}

void Dlg_QT_Kurvel::makeConnections() {
  const char* const write = SLOT(ApplyChangestoKurvel());
  const char* const numberChanged = SIGNAL(valueChanged(const QString &));
  const char* const clicked = SIGNAL(clicked());
  const char* const toggled = SIGNAL(toggled(bool));
  connectAll(this, {
                       {txTextsize, numberChanged, write},
                       {txLeftOffset, numberChanged, write},
                       {txXScale, numberChanged, write},
                       {txRightOffset, numberChanged, write},
                       {txOffsetFromArc, numberChanged, write},
                       {txCharSpacing, numberChanged, write},
                       {txText, SIGNAL(textChanged(const QString &)), write},
                       {flipText, clicked, write},
                       {concave, clicked, write},
                       {convex, clicked, write},
                       {radioInward, clicked, write},
                       {radioOutward, clicked, write},
                       {Btn_Align_Center, toggled, SLOT(checkAlignC(bool))},
                       {Btn_Align_Left, toggled, SLOT(checkAlignL(bool))},
                       {Btn_Align_Right, toggled, SLOT(checkAlignR(bool))},
                       {Btn_Align_Fit, toggled, SLOT(checkAlignF(bool))},
                       {Btn_Font_Bold, clicked, write},
                       {Btn_Font_Italic, clicked, write},
                       {Btn_Font_Underline, clicked, write},
                       {this, SIGNAL(update()), write},
                   });
}

// Made only once the colour box shows its first entry, so that choosing it writes nothing.
void Dlg_QT_Kurvel::makeLateConnections() {
  const char* const write = SLOT(ApplyChangestoKurvel());
  const char* const entryChanged = SIGNAL(currentIndexChanged(const QString&));
  connectAll(this, {
                       {fontComboBox, entryChanged, write},
                       {color, entryChanged, write},
                       {txStyle, entryChanged, write},
                       {txStyle, entryChanged, SLOT(onStyleChanged())},
                       {helpButton, SIGNAL(clicked()), SLOT(showHelp())},
                       {acceptButton, SIGNAL(clicked()), SLOT(CloseWindow())},
                       {ButtonCancel, SIGNAL(clicked()), SLOT(reject())},
                   });
}

void Dlg_QT_Kurvel::setDarkIcons() {
  const QString dark = QStringLiteral(":/images/_resources/dark/");
  Btn_Align_Left->setIcon(QIcon(dark + QLatin1String("align_left.svg")));
  Btn_Align_Center->setIcon(QIcon(dark + QLatin1String("align_center.svg")));
  Btn_Align_Right->setIcon(QIcon(dark + QLatin1String("align_right.svg")));
  Btn_Align_Fit->setIcon(QIcon(dark + QLatin1String("justified.svg")));
  Btn_Font_Bold->setIcon(QIcon(dark + QLatin1String("bold.svg")));
  Btn_Font_Italic->setIcon(QIcon(dark + QLatin1String("italic.svg")));
  Btn_Font_Underline->setIcon(QIcon(dark + QLatin1String("underline.svg")));
  label_2->setPixmap(QPixmap(dark + QLatin1String("height.svg")));
  label_3->setPixmap(QPixmap(dark + QLatin1String("width.svg")));
  label_4->setPixmap(QPixmap(dark + QLatin1String("letter_space.svg")));
  acceptButton->setIcon(QIcon());
  ButtonCancel->setIcon(QIcon());
  helpButton->setIcon(QIcon());
}

void Dlg_QT_Kurvel::showEvent(QShowEvent*) {
  m_bFirstApply = true;
  m_bAligning = false;
  setGeometry(geometry());
  txText->setFocus(Qt::OtherFocusReason);
}

void Dlg_QT_Kurvel::CloseWindow() {
  ApplyChangestoKurvel(true);
  // A write that failed has already closed the dialog as not accepted.
  if (!m_pendingError)
    accept();
}

void Dlg_QT_Kurvel::showHelp() {
  try {
    CKwHelp* help = GetKwHelp();
    const CKwString helpFile = GetKwSystemServices()->GetHelpFilePath();
    const int helpId = GetHelpId();
    help->Help(helpFile, helpId, false, nullptr, 16);
  } catch (...) {
    // Help that cannot be shown is no reason to lose the edit: the dialog stays as it is.
  }
}

int Dlg_QT_Kurvel::GetHelpId() const { return kHelpId; }

void Dlg_QT_Kurvel::disconnectSignals() {
  for (QObject* input : mutableInputs(*this))
    input->blockSignals(true);
}

void Dlg_QT_Kurvel::connectSignals() {
  for (QObject* input : mutableInputs(*this))
    input->blockSignals(false);
}

void Dlg_QT_Kurvel::rethrowPendingError() {
  if (std::exception_ptr error = std::exchange(m_pendingError, nullptr))
    std::rethrow_exception(error);
}

// Write-back

void Dlg_QT_Kurvel::ApplyChangestoKurvel(bool) {
  if (m_bAligning)
    return;
  containErrors([this] { writeToText(); });
}

void Dlg_QT_Kurvel::writeToText() {
  UpdateBracket bracket(!m_bExisting);
  const OdDbArcAlignedTextPtr text =
      OdDbArcAlignedText::cast(m_textId.openObject(OdDb::kForWrite).get());
  if (text.isNull()) {
    // The text was erased or replaced while the dialog was open: there is nothing to write.
    bracket.close();
    return;
  }
  writeLayout(*text);
  const CKwString fontName = fontComboBox->currentFontName();
  const QString styleName = txStyle->currentText();
  if (!styleName.isEmpty())
    text->setTextStyle(static_cast<OdString>(CKwString(styleName)));
  writeFont(*text, fontName, fontBelongsToStyle(fontName, styleName));
  writeContents(*text);
  txCharSpacing->setEnabled(!Btn_Align_Fit->isChecked());
  bracket.close();
  activeDatabase().flushGraphics();
}

int Dlg_QT_Kurvel::checkedAlignment() const {
  if (Btn_Align_Left->isChecked())
    return kLeft;
  if (Btn_Align_Center->isChecked())
    return kCenter;
  if (Btn_Align_Fit->isChecked())
    return kFit;
  return kRight;
}

void Dlg_QT_Kurvel::writeLayout(OdDbArcAlignedText& text) {
  text.reverseCharOrder(flipText->isChecked());
  text.setAlignment(checkedAlignment());
  text.setTextPosition(concave->isChecked() ? kConcaveSide : kConvexSide);
  text.setTextDirection(radioInward->isChecked() ? kInward : kOutward);
}

// The font box's font belongs to the style that the style box showed when the font last
// changed, or, while it has not changed, to the style the load showed it for. After the user
// changes the style, the box still shows the previous style's font until it follows the new
// style, and it does not when it lacks that style's font.
bool Dlg_QT_Kurvel::fontBelongsToStyle(const QString& fontName, const QString& styleName) {
  if (fontName != m_fontShown) {
    m_fontShown = fontName;
    m_styleOfFont = styleName;
  }
  return QString::compare(m_styleOfFont, styleName, Qt::CaseInsensitive) == 0;
}

void Dlg_QT_Kurvel::writeFont(OdDbArcAlignedText& text, const CKwString& fontName,
                              bool fontBelongsToStyle) {
  Btn_Font_Bold->setEnabled(true);
  Btn_Font_Italic->setEnabled(true);
  const QString name = fontName;
  if (name.isEmpty()) {
    Btn_Font_Bold->setEnabled(false);
    Btn_Font_Italic->setEnabled(false);
  } else if (isShapeFontName(name)) {
    writeShapeFont(text, fontName, fontBelongsToStyle);
  } else {
    text.setFileName(fontName);
    text.setFont(fontName, Btn_Font_Bold->isChecked(), Btn_Font_Italic->isChecked(), 0, 0);
  }
}

// A shape font belongs to the text style, not to the text: it goes into the style record, but
// only into the record of the style it was shown for, never over another style's font.
void Dlg_QT_Kurvel::writeShapeFont(OdDbArcAlignedText& text, const CKwString& fontName,
                                   bool fontBelongsToStyle) {
  Btn_Font_Bold->setChecked(false);
  Btn_Font_Italic->setChecked(false);
  Btn_Font_Bold->setEnabled(false);
  Btn_Font_Italic->setEnabled(false);
  OdDbTextStyleTableRecordPtr style;
  if (fontBelongsToStyle)
    style = text.textStyle().openObject(OdDb::kForWrite);
  if (!style.isNull())
    style->setFileName(fontName);
  // The first shape-font write of a showing nests a second one, file name written or not.
  if (m_bFirstApply) {
    m_bFirstApply = false;
    emit update();
    // The nested write kept its error and closed the dialog; this write stops with it.
    if (m_pendingError)
      std::rethrow_exception(m_pendingError);
  }
}

void Dlg_QT_Kurvel::writeContents(OdDbArcAlignedText& text) {
  text.setUnderlined(Btn_Font_Underline->isChecked());
  text.setTextString(CKwString(txText->text()));
  text.setTextSize(numberToWrite(txTextsize));
  text.setXScale(numberToWrite(txXScale));
  text.setOffsetFromArc(numberToWrite(txOffsetFromArc));
  text.setRightOffset(numberToWrite(txRightOffset));
  text.setLeftOffset(numberToWrite(txLeftOffset));
  text.setCharSpacing(numberToWrite(txCharSpacing));
  text.setColorIndex(color->getColor().colorIndex(), true);
}

// A field still showing what the load put there gives back the exact value it was loaded from,
// which its text may have rounded or its range clamped; any other text is written as the user
// sees it, and text that is no number counts as 0.
double Dlg_QT_Kurvel::numberToWrite(const QAbstractSpinBox* field) const {
  const QString shown = field->text();
  for (const LoadedNumber& loaded : m_loadedNumbers)
    if (loaded.field == field && loaded.shownText == shown)
      return loaded.value;
  return shown.toDouble();
}

void Dlg_QT_Kurvel::checkAlign(bool, QToolButton* button, bool write) {
  if (m_bAligning)
    return;
  {
    m_bAligning = true;
    disconnectSignals();
    const ScopeExit unmute([this] {
      connectSignals();
      m_bAligning = false;
    });
    const std::array<QToolButton*, 4> alignments = {Btn_Align_Center, Btn_Align_Left,
                                                    Btn_Align_Right, Btn_Align_Fit};
    for (QToolButton* alignment : alignments)
      alignment->setChecked(false);
    if (std::find(alignments.begin(), alignments.end(), button) != alignments.end())
      button->setChecked(true);
  }
  if (write)
    ApplyChangestoKurvel(true);
  checkJustif();
}

void Dlg_QT_Kurvel::checkJustif() {
  txRightOffset->setEnabled(false);
  txLeftOffset->setEnabled(false);
  if (Btn_Align_Right->isChecked())
    txRightOffset->setEnabled(true);
  if (Btn_Align_Left->isChecked())
    txLeftOffset->setEnabled(true);
  if (Btn_Align_Fit->isChecked()) {
    txRightOffset->setEnabled(true);
    txLeftOffset->setEnabled(true);
  }
}

// Loading

void Dlg_QT_Kurvel::setKurvelId(OdDbObjectId id) {
  m_textId = id;
  const OdDbArcAlignedTextPtr text = openTextForRead(id);
  disconnectSignals();
  attachEditor();
  flipText->setChecked(text->isReversedCharOrder());
  txCharSpacing->setEnabled(true);
  (text->textPosition() == kConvexSide ? convex : concave)->setChecked(true);
  (text->textDirection() == kOutward ? radioOutward : radioInward)->setChecked(true);
  fontComboBox->loadFonts(true, false);

  OdString entityFace;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  text->font(entityFace, bold, italic, charset, pitchAndFamily);
  QString styleFace = CKwString(entityFace);
  const OdDbTextStyleTableRecordPtr currentStyle = fillStyleList(getStringStyle(text->textStyle()));
  OdGiTextStyle displayStyle;
  if (!currentStyle.isNull()) {
    giFromDbTextStyle(currentStyle.get(), displayStyle);
    const QString fontName = styleFontName(displayStyle);
    if (!fontName.isEmpty())
      styleFace = fontName;
  }
  Btn_Font_Bold->setChecked(bold);
  Btn_Font_Italic->setChecked(italic);
  Btn_Font_Underline->setChecked(text->isUnderlined());
  selectFont(CKwString(entityFace), styleFace, displayStyle);

  txText->setText(CKwString(text->textString()));
  m_loadedNumbers.clear();
  loadNumber(txTextsize, m_bExisting ? text->textSize() : drawingTextSize());
  color->setColor(text->color(), text->layerId());
  loadNumber(txXScale, text->xScale());
  loadNumber(txOffsetFromArc, text->offsetFromArc());
  loadNumber(txLeftOffset, text->leftOffset());
  loadNumber(txRightOffset, text->rightOffset());
  loadNumber(txCharSpacing, text->charSpacing());
  // The font box now shows its font for the loaded style, whether or not the load writes.
  m_fontShown = fontComboBox->currentFontName();
  m_styleOfFont = txStyle->currentText();
  loadAlignment(text->alignment());
  connectSignals();
}

OdDbObjectId Dlg_QT_Kurvel::GetKurvelId() const { return m_textId; }

void Dlg_QT_Kurvel::loadNumber(CKwQtUnitSpinBox* field, double value) {
  field->setValue(value);
  m_loadedNumbers.push_back({field, field->text(), value});
}

void Dlg_QT_Kurvel::attachEditor() {
  CKwDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  CKwEditor* editor = document->GetEditor();
  for (CKwQtUnitSpinBox* field :
       {txTextsize, txXScale, txCharSpacing, txOffsetFromArc, txLeftOffset, txRightOffset})
    field->AttachEditor(editor);
}

// Fills the style box, sorted, and selects the text's style; returns the listed record of that
// name (the last one when several match ignoring case), or null.
OdDbTextStyleTableRecordPtr Dlg_QT_Kurvel::fillStyleList(const QString& styleName) {
  OdDbTextStyleTableRecordPtr current;
  QStringList names;
  for (const OdDbTextStyleTableRecordPtr& record : listedStyleRecords()) {
    const QString name = CKwString(record->getName());
    names << name;
    if (QString::compare(styleName, name, Qt::CaseInsensitive) == 0)
      current = record;
  }
  names.sort(Qt::CaseInsensitive);
  txStyle->clear();
  for (const QString& name : names)
    txStyle->addItem(name);
  txStyle->setCurrentText(styleName);
  return current;
}

// An existing text shows its own face when the box lists it; otherwise the style's font is shown,
// added to the box when the box lacks it.
void Dlg_QT_Kurvel::selectFont(const QString& entityFace, const QString& styleFace,
                               const OdGiTextStyle& displayStyle) {
  const int ownFace = findFont(fontComboBox, entityFace);
  if (ownFace >= 0 && m_bExisting) {
    fontComboBox->setCurrentIndex(ownFace);
    return;
  }
  const int styleFont = findFont(fontComboBox, styleFace);
  if (styleFont >= 0) {
    fontComboBox->setCurrentIndex(styleFont);
    return;
  }
  fontComboBox->appendMappedFont(CKwString(styleFace), CKwString(),
                                 CKwTTF::isTtfStyle(displayStyle));
  fontComboBox->setCurrentIndex(findFont(fontComboBox, styleFace));
}

// Pressing the text's alignment button writes the whole loaded state back once; a write that
// failed there fails the load.
void Dlg_QT_Kurvel::loadAlignment(int alignment) {
  switch (alignment) {
  case kFit:
    checkAlign(false, Btn_Align_Fit, true);
    txCharSpacing->setEnabled(false);
    break;
  case kLeft:
    checkAlign(false, Btn_Align_Left, true);
    break;
  case kRight:
    checkAlign(false, Btn_Align_Right, true);
    break;
  case kCenter:
    checkAlign(false, Btn_Align_Center, true);
    break;
  default:
    break;
  }
  rethrowPendingError();
}

QString Dlg_QT_Kurvel::getStringStyle(OdDbObjectId id) {
  if (id.isNull())
    return QString();
  const OdDbTextStyleTableRecordPtr record = id.safeOpenObject(OdDb::kForRead);
  const OdString name = record->getName();
  const char* utf8 = name;
  return utf8 ? QString::fromUtf8(utf8) : QString();
}

void Dlg_QT_Kurvel::textStyles() {
  txStyle->clear();
  for (const OdDbTextStyleTableRecordPtr& record : listedStyleRecords())
    txStyle->addItem(CKwString(record->getName()));
}

void Dlg_QT_Kurvel::onStyleChanged() {
  containErrors([this] {
    const QString fontName = fontOfStyle(txStyle->currentText());
    if (fontName.isEmpty())
      return;
    const int entry = findFont(fontComboBox, fontName);
    if (entry >= 0)
      fontComboBox->setCurrentIndex(entry);
  });
}

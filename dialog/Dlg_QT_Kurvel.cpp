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

bool sameFontName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The style box's entry for a style that it does not list, the text's own, so that the box
// always shows the style the text has.
constexpr int kOwnStyleRole = Qt::UserRole;

bool showsOwnStyle(const QComboBox* styles) {
  return styles->currentData(kOwnStyleRole).toBool();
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

bool Dlg_QT_Kurvel::FontShown::operator==(const FontShown& other) const {
  return name == other.name
         && (isShapeFontName(name) || (bold == other.bold && italic == other.italic));
}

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
  if (text.isNull() || !m_loaded) {
    // Nothing loaded, or the text was erased or replaced while the dialog was open.
    bracket.close();
    return;
  }
  LoadedText& loaded = *m_loaded;
  writeLayout(*text, loaded);
  const CKwString fontName = fontComboBox->currentFontName();
  const QString styleName = txStyle->currentText();
  const bool listedStyleShown = writeStyle(*text, styleName, loaded);
  const bool fontOfTheStyle = fontBelongsToStyle(fontName, styleName);
  writeFont(*text, fontName, listedStyleShown, fontOfTheStyle, loaded);
  writeContents(*text, loaded);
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

void Dlg_QT_Kurvel::writeLayout(OdDbArcAlignedText& text, LoadedText& loaded) {
  text.reverseCharOrder(flipText->isChecked());
  text.setAlignment(loaded.alignment.keptOr(checkedAlignment(), checkedAlignment()));
  const bool onConcaveSide = concave->isChecked();
  text.setTextPosition(
      loaded.position.keptOr(onConcaveSide, onConcaveSide ? kConcaveSide : kConvexSide));
  const bool inward = radioInward->isChecked();
  text.setTextDirection(loaded.direction.keptOr(inward, inward ? kInward : kOutward));
}

// The style box shows the text's own entry for a style it does not list (a shape file, a style
// of an external reference, none), which the text keeps. Returns whether the box shows a listed
// style, the one the text now has: no other style record may receive a shape font.
bool Dlg_QT_Kurvel::writeStyle(OdDbArcAlignedText& text, const QString& styleName,
                               const LoadedText& loaded) {
  if (showsOwnStyle(txStyle)) {
    text.setTextStyle(loaded.style);
    return false;
  }
  if (styleName.isEmpty())
    return false;
  text.setTextStyle(static_cast<OdString>(CKwString(styleName)));
  return true;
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
                              bool listedStyleShown, bool fontOfTheStyle,
                              const LoadedText& loaded) {
  Btn_Font_Bold->setEnabled(true);
  Btn_Font_Italic->setEnabled(true);
  const QString name = fontName;
  if (name.isEmpty()) {
    Btn_Font_Bold->setEnabled(false);
    Btn_Font_Italic->setEnabled(false);
  } else if (isShapeFontName(name)) {
    writeShapeFont(text, fontName, listedStyleShown, fontOfTheStyle, loaded);
  } else {
    // Charset and pitch are not shown: a font the user chose has neither.
    const bool bold = Btn_Font_Bold->isChecked();
    const bool italic = Btn_Font_Italic->isChecked();
    writeOwnFont(text,
                 loaded.font.keptOr({name, bold, italic}, {fontName, {fontName, bold, italic, 0, 0}}));
  }
}

// A shape font belongs to the text style, not to the text: it goes into the record of the listed
// style it was shown for, never over another style's font. A text whose style holds the chosen
// shape font has no font of its own, so that it is drawn with it.
void Dlg_QT_Kurvel::writeShapeFont(OdDbArcAlignedText& text, const CKwString& fontName,
                                   bool listedStyleShown, bool fontOfTheStyle,
                                   const LoadedText& loaded) {
  Btn_Font_Bold->setChecked(false);
  Btn_Font_Italic->setChecked(false);
  Btn_Font_Bold->setEnabled(false);
  Btn_Font_Italic->setEnabled(false);
  const bool styleHoldsFont =
      listedStyleShown && writeStyleFont(text, fontName, fontOfTheStyle, loaded);
  if (loaded.font.stillShows({fontName, false, false}))
    writeOwnFont(text, loaded.font.value);
  else if (styleHoldsFont)
    writeOwnFont(text, TrueTypeFont());
  // The first shape-font write of a showing nests a second one, file name written or not.
  if (m_bFirstApply) {
    m_bFirstApply = false;
    emit update();
    // The nested write kept its error and closed the dialog; this write stops with it.
    if (m_pendingError)
      std::rethrow_exception(m_pendingError);
  }
}

// Writes the shape font into the text's style record when it was shown for that style; a record
// that already holds the font keeps its own spelling. Returns whether the record holds the font.
bool Dlg_QT_Kurvel::writeStyleFont(OdDbArcAlignedText& text, const CKwString& fontName,
                                   bool fontOfTheStyle, const LoadedText& loaded) {
  const OdDbTextStyleTableRecordPtr style =
      text.textStyle().openObject(fontOfTheStyle ? OdDb::kForWrite : OdDb::kForRead);
  if (style.isNull())
    return false;
  const QString name = fontName;
  const OdString held = style->fileName();
  if (fontOfTheStyle) {
    const OdString chosen = sameFontName(CKwString(held), name) ? held : OdString(fontName);
    style->setFileName(loaded.styleFileName.keptOr({name, txStyle->currentText()}, chosen));
  }
  return sameFontName(CKwString(style->fileName()), name);
}

void Dlg_QT_Kurvel::writeOwnFont(OdDbArcAlignedText& text, const TrueTypeFont& font) {
  const OdDbFontDescription& face = font.description;
  text.setFileName(font.fileName);
  text.setFont(face.typeface, face.bold, face.italic, face.charset, face.pitchAndFamily);
}

void Dlg_QT_Kurvel::writeContents(OdDbArcAlignedText& text, const LoadedText& loaded) {
  text.setUnderlined(Btn_Font_Underline->isChecked());
  const QString shownText = txText->text();
  text.setTextString(loaded.string.keptOr(shownText, CKwString(shownText)));
  text.setTextSize(numberToWrite(txTextsize, loaded));
  text.setXScale(numberToWrite(txXScale, loaded));
  text.setOffsetFromArc(numberToWrite(txOffsetFromArc, loaded));
  text.setRightOffset(numberToWrite(txRightOffset, loaded));
  text.setLeftOffset(numberToWrite(txLeftOffset, loaded));
  text.setCharSpacing(numberToWrite(txCharSpacing, loaded));
  text.setColorIndex(color->getColor().colorIndex(), true);
}

// Text that is no number counts as 0.
double Dlg_QT_Kurvel::numberToWrite(const QAbstractSpinBox* field,
                                    const LoadedText& loaded) const {
  const QString shown = field->text();
  for (const auto& [loadedField, number] : loaded.numbers)
    if (loadedField == field)
      return number.keptOr(shown, shown.toDouble());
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
  m_loaded.reset();
  const OdDbArcAlignedTextPtr text = openTextForRead(id);
  disconnectSignals();
  attachEditor();
  LoadedText loaded;
  flipText->setChecked(text->isReversedCharOrder());
  txCharSpacing->setEnabled(true);
  (text->textPosition() == kConvexSide ? convex : concave)->setChecked(true);
  (text->textDirection() == kOutward ? radioOutward : radioInward)->setChecked(true);
  loaded.position = {concave->isChecked(), text->textPosition()};
  loaded.direction = {radioInward->isChecked(), text->textDirection()};
  fontComboBox->loadFonts(true, false);

  TrueTypeFont ownFont{text->fileName(), {}};
  OdDbFontDescription& own = ownFont.description;
  text->font(own.typeface, own.bold, own.italic, own.charset, own.pitchAndFamily);
  const OdDbObjectId styleId = text->textStyle();
  fillStyleList(styleId, getStringStyle(styleId));
  loaded.style = styleId;
  // The style box shows the text's own style, listed or not, and the font box shows its font.
  const OdDbTextStyleTableRecordPtr ownStyle = styleId.openObject(OdDb::kForRead);
  OdGiTextStyle displayStyle;
  QString styleFace = CKwString(own.typeface);
  if (!ownStyle.isNull()) {
    giFromDbTextStyle(ownStyle.get(), displayStyle);
    const QString fontName = styleFontName(displayStyle);
    if (!fontName.isEmpty())
      styleFace = fontName;
  }
  // A text without a font of its own is drawn with its style's, bold and italic included.
  const bool followsStyle = own.typeface.isEmpty() && ownFont.fileName.isEmpty();
  const OdTtfDescriptor& styleFont = displayStyle.ttfDescriptor();
  const bool drawnShape = displayStyle.isShxFont();
  Btn_Font_Bold->setChecked(followsStyle ? !drawnShape && styleFont.isBold() : own.bold);
  Btn_Font_Italic->setChecked(followsStyle ? !drawnShape && styleFont.isItalic() : own.italic);
  Btn_Font_Underline->setChecked(text->isUnderlined());
  selectFont(CKwString(own.typeface), styleFace, displayStyle);
  const QString fontShown = fontComboBox->currentFontName();
  loaded.font = {{fontShown, Btn_Font_Bold->isChecked(), Btn_Font_Italic->isChecked()}, ownFont};
  loaded.styleFileName = {{fontShown, txStyle->currentText()},
                          ownStyle.isNull() ? OdString() : ownStyle->fileName()};

  txText->setText(CKwString(text->textString()));
  loaded.string = {txText->text(), text->textString()};
  loadNumber(txTextsize, m_bExisting ? text->textSize() : drawingTextSize(), loaded);
  color->setColor(text->color(), text->layerId());
  loadNumber(txXScale, text->xScale(), loaded);
  loadNumber(txOffsetFromArc, text->offsetFromArc(), loaded);
  loadNumber(txLeftOffset, text->leftOffset(), loaded);
  loadNumber(txRightOffset, text->rightOffset(), loaded);
  loadNumber(txCharSpacing, text->charSpacing(), loaded);
  // The buttons show a code outside the four as the form left them.
  const int alignment = text->alignment();
  const bool hasButton = alignment >= kFit && alignment <= kCenter;
  loaded.alignment = {hasButton ? alignment : checkedAlignment(), alignment};
  m_loaded = std::move(loaded);
  // The font box now shows its font for the loaded style, whether or not the load writes.
  m_fontShown = fontShown;
  m_styleOfFont = txStyle->currentText();
  loadAlignment(alignment);
  connectSignals();
}

OdDbObjectId Dlg_QT_Kurvel::GetKurvelId() const { return m_textId; }

void Dlg_QT_Kurvel::loadNumber(CKwQtUnitSpinBox* field, double value, LoadedText& loaded) {
  field->setValue(value);
  loaded.numbers.push_back({field, {field->text(), value}});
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

// Fills the style box, sorted, and selects the text's style. A style that the box does not list
// is shown by an entry of its own, the first.
void Dlg_QT_Kurvel::fillStyleList(const OdDbObjectId& styleId, const QString& styleName) {
  QStringList names;
  bool listed = false;
  for (const OdDbTextStyleTableRecordPtr& record : listedStyleRecords()) {
    const QString name = CKwString(record->getName());
    names << name;
    listed = listed || (record->objectId() == styleId && name == styleName);
  }
  names.sort(Qt::CaseInsensitive);
  txStyle->clear();
  if (!listed)
    txStyle->addItem(styleName, QVariant(true));
  for (const QString& name : names)
    txStyle->addItem(name);
  if (listed)
    txStyle->setCurrentText(styleName);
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
    // The text's own style entry brings back the font the load showed with it.
    const QString fontName = showsOwnStyle(txStyle)
                                 ? (m_loaded ? m_loaded->font.shown.name : QString())
                                 : fontOfStyle(txStyle->currentText());
    if (fontName.isEmpty())
      return;
    const int entry = findFont(fontComboBox, fontName);
    if (entry >= 0)
      fontComboBox->setCurrentIndex(entry);
  });
}

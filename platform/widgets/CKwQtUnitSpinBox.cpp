#include "CKwQtUnitSpinBox.h"

#include <QLocale>

#include <cmath>

namespace {

QLocale plainNumberLocale() {
  QLocale plain = QLocale::c();
  plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return plain;
}

QString withoutTrailingZeros(QString number) {
  if (!number.contains(QLatin1Char('.')))
    return number;
  while (number.endsWith(QLatin1Char('0')))
    number.chop(1);
  if (number.endsWith(QLatin1Char('.')))
    number.chop(1);
  return number == QLatin1String("-0") ? QStringLiteral("0") : number;
}

}  // namespace

CKwQtUnitSpinBox::CKwQtUnitSpinBox(QWidget* parent, UnitType unitType)
    : QDoubleSpinBox(parent), m_unitType(unitType) {
  // QDoubleSpinBox validates and reads typed text in the widget's locale; pinning it to the C
  // locale makes the box accept exactly the form that textFromValue writes.
  setLocale(plainNumberLocale());
  connect(this, &QDoubleSpinBox::textChanged, this, [this] { ++m_textsAnnounced; });
}

CKwQtUnitSpinBox::~CKwQtUnitSpinBox() = default;

void CKwQtUnitSpinBox::AttachEditor(CKwEditor* editor) {
  m_editor = editor;
}

QString CKwQtUnitSpinBox::textFromValue(double value) const {
  return withoutTrailingZeros(plainNumberLocale().toString(value, 'f', decimals()));
}

// Whoever reads the box's text as a number reads it as QString::toDouble does, which knows no
// group separator: QDoubleSpinBox's own check drops them, so that "3,5" would stand in the box
// as 35 while the text reads as no number at all. The box writes none, so it takes none. Nor does
// it take "nan": half-typed text may stand, but never as a number no box can hold.
QValidator::State CKwQtUnitSpinBox::validate(QString& input, int& pos) const {
  if (input.contains(locale().groupSeparator()))
    return QValidator::Invalid;
  bool isNumber = false;
  const double number = input.toDouble(&isNumber);
  if (isNumber && !std::isfinite(number))
    return QValidator::Invalid;
  return QDoubleSpinBox::validate(input, pos);
}

void CKwQtUnitSpinBox::focusOutEvent(QFocusEvent* event) {
  announceReplacedText([&] { QDoubleSpinBox::focusOutEvent(event); });
}

void CKwQtUnitSpinBox::stepBy(int steps) {
  announceReplacedText([&] { QDoubleSpinBox::stepBy(steps); });
}

// Leaving the box or stepping it puts the text of its value in place of half-typed text. Unless
// the value changed too, QDoubleSpinBox tells nobody, and whoever read the half-typed text
// meanwhile would keep what it read there.
void CKwQtUnitSpinBox::announceReplacedText(const std::function<void()>& handleEvent) {
  const QString shownBefore = text();
  const int announcedBefore = m_textsAnnounced;
  handleEvent();
  if (text() == shownBefore || m_textsAnnounced != announcedBefore)
    return;
  emit textChanged(text());
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  emit valueChanged(text());  // the signal that callers written for older Qt versions connect
  QT_WARNING_POP
}

#include "CKwQtUnitSpinBox.h"

#include <QLocale>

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
}

CKwQtUnitSpinBox::~CKwQtUnitSpinBox() = default;

void CKwQtUnitSpinBox::AttachEditor(CKwEditor* editor) {
  m_editor = editor;
}

QString CKwQtUnitSpinBox::textFromValue(double value) const {
  return withoutTrailingZeros(plainNumberLocale().toString(value, 'f', decimals()));
}

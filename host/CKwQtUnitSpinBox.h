#pragma once

#include "KwExport.h"

#include <QDoubleSpinBox>

class CKwEditor;

// A number field of the host. Its text follows the unit type, never the application's locale,
// so that the text reads back the same everywhere.
class KW_API CKwQtUnitSpinBox : public QDoubleSpinBox {
  Q_OBJECT
public:
  enum UnitType {
    kPlainNumber = 0,  // a decimal number with a point, no unit, no group separators
  };

  explicit CKwQtUnitSpinBox(QWidget* parent = nullptr, UnitType unitType = kPlainNumber);
  ~CKwQtUnitSpinBox() override;

  // Binds the box to a document's editor; null unbinds it.
  virtual void AttachEditor(CKwEditor* editor);
  CKwEditor* attachedEditor() const { return m_editor; }
  UnitType unitType() const { return m_unitType; }

  // The value with up to decimals() digits after the point, trailing zeros dropped: "1234.5".
  QString textFromValue(double value) const override;

private:
  UnitType m_unitType;
  CKwEditor* m_editor = nullptr;
};

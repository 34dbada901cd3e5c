#pragma once

#include "KwExport.h"

#include <QDoubleSpinBox>

#include <functional>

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
  // Takes only text that QString::toDouble reads as the number the box then holds; half-typed
  // text ("-", nothing, a number out of range) may stand meanwhile, never one that reads as NaN
  // or infinity.
  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  // Runs the toolkit's handling of an event; when that put other text in the box without a
  // change signal, sends textChanged and valueChanged(QString) for the new text.
  void announceReplacedText(const std::function<void()>& handleEvent);

  UnitType m_unitType;
  CKwEditor* m_editor = nullptr;
  int m_textsAnnounced = 0;  // textChanged emissions, to tell whether the toolkit sent one
};

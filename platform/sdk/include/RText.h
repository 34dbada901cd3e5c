#pragma once

#include "DbEntity.h"

// A reactive text: its contents name a text file, or hold an expression.
// Its class is registered by default; while it is not, desc() gives null and createObject throws
// OdError(eNotInitializedYet).
class OD_API RText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(RText)
public:
  static OdSmartPtr<RText> createObject();
  static void rxInit();
  static void rxUninit();
  ~RText() override;

  OdString stringContents() const;
  void setStringContents(const OdString& contents);
  double rotAngle() const;
  void setRotAngle(double angle);
  double height() const;
  void setHeight(double height);
  bool isExpression() const;
  void setToExpression(bool expression);

protected:
  RText();
  void fileFields(OdDbFiler& filer) override;

private:
  OdString m_contents;
  double m_rotAngle = 0.0;
  double m_height = 1.0;
  bool m_expression = false;
};
using RTextPtr = OdSmartPtr<RText>;

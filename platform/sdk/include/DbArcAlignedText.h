#pragma once

#include "DbEntity.h"
#include "DbFontDescription.h"

// A text laid along an arc. Codes: alignment 1 fit, 2 left, 3 right, 4 center; text position
// 1 convex side, 2 concave side; text direction 1 outward from the center, 2 inward. Every
// value is stored as given, also codes outside these.
class OD_API OdDbArcAlignedText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbArcAlignedText)
public:
  static OdSmartPtr<OdDbArcAlignedText> createObject();
  ~OdDbArcAlignedText() override;

  OdString textString() const;
  void setTextString(const OdString& text);

  OdDbObjectId textStyle() const;
  void setTextStyle(OdDbObjectId styleId);
  // Looks the name up, ignoring case and erased records, in the text style table of the text's
  // database: OdError(eNoDatabase) when it has none, OdError(eKeyNotFound) when no record matches.
  void setTextStyle(const OdString& styleName);

  int alignment() const;
  void setAlignment(int code);
  int textPosition() const;
  void setTextPosition(int code);
  int textDirection() const;
  void setTextDirection(int code);
  bool isReversedCharOrder() const;
  void reverseCharOrder(bool reverse);
  bool isUnderlined() const;
  void setUnderlined(bool underlined);

  // The text's own TrueType font.
  void font(OdString& typeface, bool& bold, bool& italic, int& charset,
            int& pitchAndFamily) const;
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  OdString fileName() const;
  void setFileName(const OdString& fileName);

  double textSize() const;
  void setTextSize(double size);
  double xScale() const;
  void setXScale(double scale);
  double offsetFromArc() const;
  void setOffsetFromArc(double offset);
  double leftOffset() const;
  void setLeftOffset(double offset);
  double rightOffset() const;
  void setRightOffset(double offset);
  double charSpacing() const;
  void setCharSpacing(double spacing);
  bool wizardFlag() const;
  void setWizardFlag(bool flag);
  OdDbObjectId arcId() const;
  void setArcId(OdDbObjectId arcId);

protected:
  OdDbArcAlignedText();
  void fileFields(OdDbFiler& filer) override;

private:
  OdString m_textString;
  OdDbObjectId m_textStyle;
  int m_alignment = 2;
  int m_textPosition = 1;
  int m_textDirection = 1;
  bool m_reversedCharOrder = false;
  bool m_underlined = false;
  OdDbFontDescription m_font;
  OdString m_fileName;
  double m_textSize = 1.0;
  double m_xScale = 1.0;
  double m_offsetFromArc = 0.0;
  double m_leftOffset = 0.0;
  double m_rightOffset = 0.0;
  double m_charSpacing = 0.0;
  bool m_wizardFlag = false;
  OdDbObjectId m_arcId;
};
using OdDbArcAlignedTextPtr = OdSmartPtr<OdDbArcAlignedText>;

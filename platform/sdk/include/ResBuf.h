#pragma once

#include "RxObject.h"

// One typed value, as system variables are handed out.
class OD_API OdResBuf : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdResBuf)
public:
  enum ValueType { kRtNone = 5000, kRtDouble = 5001, kRtString = 5005 };

  static OdSmartPtr<OdResBuf> newRb(int restype = kRtNone);
  ~OdResBuf() override;

  int restype() const { return m_restype; }
  // Each getter throws OdError(eInvalidInput) when the value is of another type.
  double getDouble() const;
  void setDouble(double value);  // makes the type kRtDouble
  OdString getString() const;
  void setString(const OdString& value);  // makes the type kRtString

protected:
  explicit OdResBuf(int restype = kRtNone) : m_restype(restype) {}

private:
  int m_restype;
  double m_double = 0.0;
  OdString m_string;
};
using OdResBufPtr = OdSmartPtr<OdResBuf>;

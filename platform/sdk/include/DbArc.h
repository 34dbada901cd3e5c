#pragma once

#include "DbEntity.h"

class OD_API OdDbArc : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbArc)
public:
  static OdSmartPtr<OdDbArc> createObject();
  ~OdDbArc() override;

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  void setRadius(double radius);
  double startAngle() const;  // radians
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

protected:
  OdDbArc();
  void fileFields(OdDbFiler& filer) override;

private:
  OdGePoint3d m_center;
  double m_radius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
using OdDbArcPtr = OdSmartPtr<OdDbArc>;

// An arc of a class of its own, for code that must accept classes derived from the arc.
class OD_API OdDbArcDerived : public OdDbArc {
  ODRX_DECLARE_MEMBERS(OdDbArcDerived)
public:
  static OdSmartPtr<OdDbArcDerived> createObject();
  ~OdDbArcDerived() override;

protected:
  OdDbArcDerived();
};
using OdDbArcDerivedPtr = OdSmartPtr<OdDbArcDerived>;

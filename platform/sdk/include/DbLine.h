/*
 * Declares a line entity: two 3D points on top of the entity's layer and colour.
 */
#pragma once

#include "DbEntity.h"

class OD_API OdDbLine : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbLine)
public:
  static OdSmartPtr<OdDbLine> createObject();
  ~OdDbLine() override;

  OdGePoint3d startPoint() const;
  void setStartPoint(const OdGePoint3d& point);
  OdGePoint3d endPoint() const;
  void setEndPoint(const OdGePoint3d& point);

protected:
  OdDbLine();
  void fileFields(OdDbFiler& filer) override;

private:
  /* Both ends start at the origin, so a new line has zero length until set. */
  OdGePoint3d m_start;
  OdGePoint3d m_end;
};
using OdDbLinePtr = OdSmartPtr<OdDbLine>;

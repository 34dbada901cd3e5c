#pragma once

#include "CmColor.h"
#include "DbObject.h"

struct OdGePoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// A drawing object with a layer and a colour.
class OD_API OdDbEntity : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbEntity)
public:
  ~OdDbEntity() override;

  // The database's current layer and colour by layer.
  void setDatabaseDefaults(OdDbDatabase* database, bool doSubents = false);

  OdCmColor color() const;
  OdUInt16 colorIndex() const;
  void setColor(const OdCmColor& color, bool doSubents = true);
  // Throws OdError(eInvalidInput) for an index above 256 (by layer).
  void setColorIndex(OdUInt16 colorIndex, bool doSubents = true);
  OdDbObjectId layerId() const;
  void setLayer(OdDbObjectId layerId, bool doSubents = true);

protected:
  OdDbEntity();
  void fileFields(OdDbFiler& filer) override;

private:
  OdCmColor m_color;
  OdDbObjectId m_layerId;
};
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;

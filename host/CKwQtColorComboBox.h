#pragma once

#include "KwExport.h"

#include <QComboBox>

class CKwDatabase;
class OdCmColor;
class OdDbObjectId;

// The host's colour list: ByLayer, ByBlock and index colours, each with a swatch. Each entry keeps
// its colour index under Qt::UserRole. Layers of this drawing carry no colour of their own, so the
// database and the layer id, with which the host draws the ByLayer swatch, are not read.
class KW_API CKwQtColorComboBox : public QComboBox {
  Q_OBJECT
public:
  // The short list holds ByLayer, ByBlock and the seven standard colours; fullPalette adds
  // the index colours 8 to 255.
  explicit CKwQtColorComboBox(QWidget* parent = nullptr, CKwDatabase* database = nullptr,
                              bool fullPalette = false);
  ~CKwQtColorComboBox() override;

  // Shows color (adding an entry when the list lacks it) without emitting any signal: showing
  // the drawing's state is no choice of the user's.
  void setColor(OdCmColor color, OdDbObjectId layerId);
  // The colour of the current entry; ByLayer with no current entry.
  OdCmColor getColor() const;

private:
  int addColorIndex(int colorIndex);
  int indexOfColor(int colorIndex) const;
};

/*
 * Holds an entity colour as a single index, by layer (256) by default, with 0 meaning by block.
 * Nothing here limits the index, and equality compares the index alone.
 */
#pragma once

#include "OdPlatform.h"

// An entity colour, as an AutoCAD colour index.
class OD_API OdCmColor {
public:
  static constexpr OdUInt16 kByBlock = 0;
  static constexpr OdUInt16 kByLayer = 256;

  OdCmColor() = default;  // by layer
  explicit OdCmColor(OdUInt16 colorIndex) : m_colorIndex(colorIndex) {}

  OdUInt16 colorIndex() const { return m_colorIndex; }
  // Any value is stored as given; the range check lives in the entity's setters.
  void setColorIndex(OdUInt16 colorIndex) { m_colorIndex = colorIndex; }
  bool isByLayer() const { return m_colorIndex == kByLayer; }
  bool isByBlock() const { return m_colorIndex == kByBlock; }

  friend bool operator==(const OdCmColor& a, const OdCmColor& b) {
    return a.m_colorIndex == b.m_colorIndex;
  }
  friend bool operator!=(const OdCmColor& a, const OdCmColor& b) { return !(a == b); }

private:
  OdUInt16 m_colorIndex = kByLayer;
};

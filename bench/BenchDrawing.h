#pragma once

#include "DrawingBuilder.h"
#include "KwDocument.h"

#include <QString>

#include <memory>

// The drawing the benchmarks run on: an active document with many TrueType faces installed,
// many shape fonts and text styles, and curved texts in a TrueType style from the middle of
// the style table.
namespace KurvelBench {

constexpr int kTrueTypeFaces = 200;
constexpr int kShapeFonts = 20;
constexpr int kTextStyles = 50;  // "Standard" included

// The host's font lists for the whole run: kTrueTypeFaces faces and kShapeFonts shape fonts.
void installBenchFonts();

class BenchDrawing {
public:
  BenchDrawing();
  ~BenchDrawing();
  BenchDrawing(const BenchDrawing&) = delete;
  BenchDrawing& operator=(const BenchDrawing&) = delete;

  KwDatabase& db() const { return m_document->database(); }
  // A curved text as the drawing holds it, in the style the benchmarks edit.
  OdDbObjectId addCurvedText(const QString& text = QStringLiteral("Curved text"));

private:
  std::unique_ptr<KwDocument> m_document;
  std::unique_ptr<KurvelTest::DrawingBuilder> m_builder;
  OdDbObjectId m_style;
  QString m_face;
  QString m_faceFile;
};

}  // namespace KurvelBench

#pragma once

#include "DrawingBuilder.h"
#include "KwDocument.h"

#include <QString>
#include <QStringList>

#include <memory>

// The drawings the benchmarks run on: an active document with the host's fonts installed, many
// shape fonts and text styles, many entities in model space and, among them, a curved text in a
// TrueType style from the middle of the style table.
namespace KurvelBench {

// How big the drawing and the host's font lists are.
struct Scale {
  const char* name;  // ends the benchmark's name, and starts its table rows
  int trueTypeFaces;
  int shapeFonts;
  int textStyles;  // "Standard" included
  int entities;    // in model space, the edited text and its arc included
};

// The drawing the benchmarks began with, and a designer's workstation: thousands of fonts
// installed, a drawing with a thousand text styles and a hundred thousand entities.
constexpr Scale kToday{"today", 200, 20, 50, 2};
constexpr Scale kWorkstation{"workstation", 5000, 200, 1000, 100000};
constexpr const Scale* kScales[] = {&kToday, &kWorkstation};

// The host's font lists of that scale: its TrueType faces and its shape fonts.
void installBenchFonts(const Scale& scale);
// The style names of a drawing of that scale, sorted as the style box lists them.
QStringList sortedStyleNames(const Scale& scale);

// A drawing of a scale, built with the host's fonts of that scale installed and left active.
class BenchDrawing {
public:
  explicit BenchDrawing(const Scale& scale);
  ~BenchDrawing();
  BenchDrawing(const BenchDrawing&) = delete;
  BenchDrawing& operator=(const BenchDrawing&) = delete;

  KwDatabase& db() const { return m_document->database(); }
  void makeActive() const;
  // The curved text the benchmarks edit, as the drawing holds it: "Curved text", centred.
  OdDbObjectId textId() const { return m_textId; }

private:
  void addStyles(KurvelTest::DrawingBuilder& builder);
  void addFillerEntities(KurvelTest::DrawingBuilder& builder, int count);
  void addEditedText(KurvelTest::DrawingBuilder& builder);

  const Scale& m_scale;
  std::unique_ptr<KwDocument> m_document;
  OdDbObjectId m_style;
  OdDbObjectId m_textId;
};

// The string of the edited curved text in a new drawing.
inline const QString kStartText = QStringLiteral("Curved text");
// The font box entry and the style box entry that the dialog shows for the edited text.
QString editedFace(const Scale& scale);
QString editedStyleName(const Scale& scale);

}  // namespace KurvelBench

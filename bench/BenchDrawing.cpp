#include "BenchDrawing.h"

#include "KwFonts.h"
#include "KwHost.h"
#include "KwServices.h"

#include <vector>

namespace KurvelBench {

namespace {

QString faceName(int index) {
  return QStringLiteral("Bench Face %1").arg(index, 3, 10, QLatin1Char('0'));
}

QString faceFile(int index) {
  return QStringLiteral("benchface%1.ttf").arg(index, 3, 10, QLatin1Char('0'));
}

// The host's usual shape fonts, then numbered ones up to kShapeFonts.
QStringList shapeFontFiles() {
  QStringList files = KwHost::defaultShapeFonts();
  for (int i = files.size(); i < kShapeFonts; ++i)
    files << QStringLiteral("shape%1.shx").arg(i, 2, 10, QLatin1Char('0'));
  return files;
}

// Every fifth style takes a shape font, the others a TrueType face spread over the list.
constexpr int kShapeStyleEvery = 5;
// The style of the edited texts: a TrueType one halfway down the table, so that looking it up by
// name walks half the table.
constexpr int kEditedStyle = kTextStyles / 2 - 1;

}  // namespace

void installBenchFonts() {
  std::vector<KwHost::TrueTypeFont> faces;
  for (int i = 0; i < kTrueTypeFaces; ++i)
    faces.push_back({faceName(i), faceFile(i)});
  KwHost::setTrueTypeFonts(faces);
  KwHost::setShapeFonts(shapeFontFiles());
}

BenchDrawing::BenchDrawing() : m_document(std::make_unique<KwDocument>()) {
  KwHost::setOptionFlags(0);
  KwHost::setMainFrameWidget(nullptr);
  m_builder = std::make_unique<KurvelTest::DrawingBuilder>(db());
  const QStringList shapeFonts = shapeFontFiles();
  for (int i = 1; i < kTextStyles; ++i) {
    const QString name = QStringLiteral("Style %1").arg(i, 2, 10, QLatin1Char('0'));
    const int face = i * kTrueTypeFaces / kTextStyles;
    const OdDbObjectId style =
        i % kShapeStyleEvery == 0
            ? m_builder->shapeFontStyle(name, shapeFonts[i % shapeFonts.size()])
            : m_builder->trueTypeStyle(name, faceName(face), faceFile(face));
    if (i == kEditedStyle) {
      m_style = style;
      m_face = faceName(face);
      m_faceFile = faceFile(face);
    }
  }
  KwHost::setActiveDocument(m_document.get());
}

BenchDrawing::~BenchDrawing() {
  KwHost::setActiveDocument(nullptr);
  m_builder.reset();
  m_document.reset();
}

OdDbObjectId BenchDrawing::addCurvedText(const QString& text) {
  KurvelTest::CurvedTextProperties props;
  props.text = text;
  props.style = m_style;
  props.typeface = m_face;
  props.fileName = m_faceFile;
  props.alignment = 4;
  return m_builder->curvedText(props);
}

}  // namespace KurvelBench

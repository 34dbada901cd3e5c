#include "BenchDrawing.h"

#include "KwFonts.h"
#include "KwHost.h"
#include "KwServices.h"

#include <vector>

namespace KurvelBench {

namespace {

QString numbered(const char* stem, int index) {
  return QString::fromLatin1(stem).arg(index, 4, 10, QLatin1Char('0'));
}

QString faceName(int index) { return numbered("Bench Face %1", index); }
QString faceFile(int index) { return numbered("benchface%1.ttf", index); }
QString styleName(int index) { return numbered("Style %1", index); }

// The host's usual shape fonts, then numbered ones up to the scale's count.
QStringList shapeFontFiles(const Scale& scale) {
  QStringList files = KwHost::defaultShapeFonts();
  for (int i = files.size(); i < scale.shapeFonts; ++i)
    files << numbered("shape%1.shx", i);
  return files;
}

// Every fifth style takes a shape font, the others a TrueType face spread over the list.
constexpr int kShapeStyleEvery = 5;

bool isShapeFontStyle(int index) { return index % kShapeStyleEvery == 0; }

// The face of the style with that index, when it is a TrueType style.
int faceOfStyle(const Scale& scale, int index) {
  return static_cast<int>(static_cast<long long>(index) * scale.trueTypeFaces / scale.textStyles);
}

// The style of the edited text: a TrueType one halfway down the table.
int editedStyle(const Scale& scale) {
  int index = scale.textStyles / 2 - 1;
  if (isShapeFontStyle(index))
    --index;
  return index;
}

}  // namespace

void installBenchFonts(const Scale& scale) {
  std::vector<KwHost::TrueTypeFont> faces;
  faces.reserve(static_cast<std::size_t>(scale.trueTypeFaces));
  for (int i = 0; i < scale.trueTypeFaces; ++i)
    faces.push_back({faceName(i), faceFile(i)});
  KwHost::setTrueTypeFonts(faces);
  KwHost::setShapeFonts(shapeFontFiles(scale));
}

QStringList sortedStyleNames(const Scale& scale) {
  QStringList names{QStringLiteral("Standard")};
  for (int i = 1; i < scale.textStyles; ++i)
    names << styleName(i);
  names.sort(Qt::CaseInsensitive);
  return names;
}

QString editedFace(const Scale& scale) { return faceName(faceOfStyle(scale, editedStyle(scale))); }
QString editedStyleName(const Scale& scale) { return styleName(editedStyle(scale)); }

BenchDrawing::BenchDrawing(const Scale& scale)
    : m_scale(scale), m_document(std::make_unique<KwDocument>()) {
  KwHost::setOptionFlags(0);
  KwHost::setMainFrameWidget(nullptr);
  installBenchFonts(scale);
  KurvelTest::DrawingBuilder builder(db());
  addStyles(builder);
  // The edited text and its arc stand halfway through model space.
  const int fillers = scale.entities - 2;
  addFillerEntities(builder, fillers / 2);
  addEditedText(builder);
  addFillerEntities(builder, fillers - fillers / 2);
  makeActive();
}

BenchDrawing::~BenchDrawing() {
  KwHost::setActiveDocument(nullptr);
  m_document.reset();
}

void BenchDrawing::makeActive() const { KwHost::setActiveDocument(m_document.get()); }

void BenchDrawing::addStyles(KurvelTest::DrawingBuilder& builder) {
  const QStringList shapeFonts = shapeFontFiles(m_scale);
  for (int i = 1; i < m_scale.textStyles; ++i) {
    const int face = faceOfStyle(m_scale, i);
    const OdDbObjectId style =
        isShapeFontStyle(i)
            ? builder.shapeFontStyle(styleName(i), shapeFonts[i % shapeFonts.size()])
            : builder.trueTypeStyle(styleName(i), faceName(face), faceFile(face));
    if (i == editedStyle(m_scale))
      m_style = style;
  }
}

// Lines and arcs in turn, as a drawing's bulk.
void BenchDrawing::addFillerEntities(KurvelTest::DrawingBuilder& builder, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = i % 1000;
    const double y = i / 1000;
    if (i % 2 == 0) {
      builder.line({x, y, 0.0}, {x + 0.5, y + 0.5, 0.0});
    } else {
      KurvelTest::ArcShape shape;
      shape.center = {x, y, 0.0};
      shape.radius = 0.5;
      builder.arc(shape);
    }
  }
}

void BenchDrawing::addEditedText(KurvelTest::DrawingBuilder& builder) {
  KurvelTest::CurvedTextProperties props;
  props.text = kStartText;
  props.style = m_style;
  props.typeface = editedFace(m_scale);
  props.fileName = faceFile(faceOfStyle(m_scale, editedStyle(m_scale)));
  props.alignment = 4;
  m_textId = builder.curvedText(props);
}

}  // namespace KurvelBench

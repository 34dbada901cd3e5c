// The icon bundle inside the real libKurvel.so: registered while the library is loaded.
#include "QtTestPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

// How a file of the bundle is drawn: a PNG picture, or an SVG icon of the dark set drawn with
// strokes only or with fills only.
enum class Drawn { Picture, Strokes, Fills };

// size is the expected width and height in pixels; every file is square.
struct BundleFile {
  const char* path;
  int size;
  Drawn drawn;
};

// Every file the tests check, each with its expected size and the way it is drawn; each test loops
// over this table.
const BundleFile kBundle[] = {
    {"help.png", 20, Drawn::Picture},
    {"ok.png", 20, Drawn::Picture},
    {"cancel.png", 20, Drawn::Picture},
    {"height_16.png", 16, Drawn::Picture},
    {"width_16.png", 16, Drawn::Picture},
    {"tracking_16.png", 16, Drawn::Picture},
    {"mtext_bold.png", 16, Drawn::Picture},
    {"mtext_italic.png", 16, Drawn::Picture},
    {"mtext_underline.png", 16, Drawn::Picture},
    {"Mtext_leftaligned.png", 24, Drawn::Picture},
    {"Mtext_center.png", 24, Drawn::Picture},
    {"Mtext_rightaligned.png", 24, Drawn::Picture},
    {"Mtext_justified.png", 16, Drawn::Picture},
    {"copy.png", 24, Drawn::Picture},
    {"cut.png", 24, Drawn::Picture},
    {"paste.png", 24, Drawn::Picture},
    {"redo.png", 24, Drawn::Picture},
    {"back.png", 24, Drawn::Picture},
    {"dark/align_left.svg", 20, Drawn::Strokes},
    {"dark/align_center.svg", 20, Drawn::Strokes},
    {"dark/align_right.svg", 20, Drawn::Strokes},
    {"dark/justified.svg", 20, Drawn::Strokes},
    {"dark/bold.svg", 20, Drawn::Fills},
    {"dark/italic.svg", 20, Drawn::Fills},
    {"dark/underline.svg", 20, Drawn::Fills},
    {"dark/height.svg", 20, Drawn::Fills},
    {"dark/width.svg", 20, Drawn::Fills},
    {"dark/letter_space.svg", 20, Drawn::Fills},
};

QString resourcePath(const BundleFile& file) {
  return QStringLiteral(":/images/_resources/") + QLatin1String(file.path);
}

// A file that cannot be opened gives an empty array, which pngHeader turns into the default
// header.
QByteArray bytesOf(const BundleFile& file) {
  QFile resource(resourcePath(file));
  return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

// The image header of a PNG file, as the file itself states it.
struct PngHeader {
  // The defaults match no size, depth or colour type that the tests expect, so a rejected file
  // fails every check.
  quint32 width = 0;
  quint32 height = 0;
  int bitDepth = 0;
  int colourType = -1;
};

constexpr int kRgbaColourType = 6;

// Reads four bytes at the offset as one big-endian number; the caller must make sure they lie
// inside the array.
quint32 bigEndian32(const QByteArray& bytes, int at) {
  return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

// A PNG file starts with its signature and then its IHDR chunk: length 13, the name, width,
// height, bit depth and colour type.
PngHeader pngHeader(const QByteArray& png) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  PngHeader header;
  // 26 bytes are needed since the colour type lies at offset 25; the length word sits at 8, the
  // chunk name at 12, the width at 16, the height at 20 and the bit depth at 24.
  if (png.size() < 26 || !png.startsWith(kSignature) || png.mid(12, 4) != "IHDR" ||
      bigEndian32(png, 8) != 13)
    return header;
  header.width = bigEndian32(png, 16);
  header.height = bigEndian32(png, 20);
  // QByteArray::at gives a char, which may be signed; going through uchar keeps the byte's value.
  header.bitDepth = static_cast<uchar>(png.at(24));
  header.colourType = static_cast<uchar>(png.at(25));
  return header;
}

// What an SVG file says of itself: its root's view box and size, and the paint of each shape.
struct SvgFacts {
  QString viewBox;
  bool hasWidth = false;
  bool hasHeight = false;
  QStringList fills;    // one per shape, as the shape or its groups give it; empty: not given
  QStringList strokes;  // likewise
};

// Only these element names count as shapes; the paint of any other element is neither collected
// nor checked.
bool isShape(QStringRef element) {
  static const QStringList kShapes = {"path",     "rect",    "circle", "ellipse",
                                      "line",     "polyline", "polygon", "text"};
  return kShapes.contains(element.toString());
}

// Keeps a stack with one entry per open element, holding the fill and stroke in force there. Each
// start element copies its parent's entry and overrides what it states itself. For example, <g
// fill="#CFCFCF"><path/></g> gives the path the fill "#CFCFCF" and an empty stroke.
SvgFacts svgFacts(const QByteArray& svg) {
  SvgFacts facts;
  QXmlStreamReader xml(svg);
  QVector<QPair<QString, QString>> paints;  // fill and stroke inherited at each open element
  while (!xml.atEnd()) {
    xml.readNext();
    // The pop comes before the start check, so a closed element's paint no longer passes to its
    // following siblings.
    if (xml.isEndElement() && !paints.isEmpty())
      paints.pop_back();
    if (!xml.isStartElement())
      continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    // Only the root starts while the stack is empty, so only its viewBox, width and height are
    // recorded.
    if (paints.isEmpty()) {
      facts.viewBox = attributes.value("viewBox").toString().simplified();
      facts.hasWidth = attributes.hasAttribute("width");
      facts.hasHeight = attributes.hasAttribute("height");
    }
    QPair<QString, QString> paint = paints.isEmpty() ? QPair<QString, QString>() : paints.back();
    if (attributes.hasAttribute("fill"))
      paint.first = attributes.value("fill").toString();
    if (attributes.hasAttribute("stroke"))
      paint.second = attributes.value("stroke").toString();
    paints.push_back(paint);
    if (isShape(xml.name())) {
      facts.fills << paint.first;
      facts.strokes << paint.second;
    }
  }
  // A parse error fails the calling test from here, with Qt's message.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return facts;
}

// An icon drawn on a transparent ground: how much of the ground it leaves transparent, and
// which of its pixels are not of its one colour (antialiasing changes only the coverage).
struct Drawing {
  double transparentShare = 0;
  QStringList offColourPixels;
};

Drawing drawingOf(const QByteArray& svg, QRgb colour) {
  QSvgRenderer renderer(svg);
  // The renderer scales the view box onto the whole 40 by 40 image, so a 20-unit icon is drawn at
  // twice its size.
  QImage image(40, 40, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  Drawing drawing;
  int transparent = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Only fully transparent pixels count as ground.
      if (qAlpha(pixel) == 0)
        ++transparent;
      // A faint pixel's colour does not survive the rounding of the blend.
      if (qAlpha(pixel) < 64)
        continue;
      // The colour distance is the sum of the channel differences: a pixel of 200,207,207 against
      // 207,207,207 is 7 away and passes, while one of 200,200,207 is 14 away and is listed.
      const int distance = std::abs(qRed(pixel) - qRed(colour)) +
                           std::abs(qGreen(pixel) - qGreen(colour)) +
                           std::abs(qBlue(pixel) - qBlue(colour));
      if (distance > 9)
        drawing.offColourPixels << QStringLiteral("%1,%2 %3")
                                       .arg(x).arg(y).arg(QColor(pixel).name());
    }
  }
  // Over 40 by 40 pixels, 400 transparent ones give a share of 0.25.
  drawing.transparentShare = double(transparent) / (image.width() * image.height());
  return drawing;
}

class IconBundle : public ::testing::Test {
protected:
  void SetUp() override {
    // Opening the library must register its bundle by itself; TearDown closes the handle again
    // after each test.
    m_handle = dlopen(KURVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_handle, nullptr) << dlerror();
  }
  void TearDown() override { dlclose(m_handle); }
  // Calls an exported function of the library that takes no arguments and returns an int. A
  // missing symbol is reported as a failure and gives 0.
  int call(const char* mangled) {
    auto function = reinterpret_cast<int (*)()>(dlsym(m_handle, mangled));
    EXPECT_NE(function, nullptr) << mangled;
    return function ? function() : 0;
  }
  void* m_handle = nullptr;
};

TEST_F(IconBundle, isRegisteredAsSoonAsTheLibraryIsLoaded) {
  QImage ok(":/images/_resources/ok.png");
  EXPECT_EQ(ok.size(), QSize(20, 20));
  QSvgRenderer bold(QStringLiteral(":/images/_resources/dark/bold.svg"));
  ASSERT_TRUE(bold.isValid());
  EXPECT_EQ(bold.viewBoxF(), QRectF(0, 0, 20, 20));
}

// QImageReader reads the SVG files as well, so both kinds are checked against their pixel size.
TEST_F(IconBundle, everyFileResolvesWithItsSize) {
  for (const BundleFile& file : kBundle) {
    SCOPED_TRACE(file.path);
    QImageReader reader(resourcePath(file));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(file.size, file.size));
  }
}

TEST_F(IconBundle, everyPictureIsEightBitRgba) {
  for (const BundleFile& file : kBundle) {
    if (file.drawn != Drawn::Picture)
      continue;
    SCOPED_TRACE(file.path);
    const PngHeader header = pngHeader(bytesOf(file));
    EXPECT_EQ(header.width, quint32(file.size));
    EXPECT_EQ(header.height, quint32(file.size));
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colourType, kRgbaColourType);
  }
}

TEST_F(IconBundle, everyDarkIconIsOneColourOnATwentyUnitViewBox) {
  const QString kColour = QStringLiteral("#CFCFCF");
  for (const BundleFile& file : kBundle) {
    if (file.drawn == Drawn::Picture)
      continue;
    SCOPED_TRACE(file.path);
    const QByteArray svg = bytesOf(file);
    const SvgFacts facts = svgFacts(svg);
    EXPECT_EQ(facts.viewBox, QStringLiteral("0 0 20 20"));
    EXPECT_FALSE(facts.hasWidth);
    EXPECT_FALSE(facts.hasHeight);
    ASSERT_FALSE(facts.fills.isEmpty()) << "draws no shape";
    const bool strokes = file.drawn == Drawn::Strokes;
    // The stroked icons must state a fill of none; the filled icons must state the colour itself.
    // Both are compared in upper case.
    const QString fill = strokes ? QStringLiteral("NONE") : kColour;
    for (int shape = 0; shape < facts.fills.size(); ++shape) {
      SCOPED_TRACE("shape " + std::to_string(shape));
      EXPECT_EQ(facts.fills[shape].toUpper(), fill);
      if (strokes)
        EXPECT_EQ(facts.strokes[shape].toUpper(), kColour);
      else
        EXPECT_TRUE(facts.strokes[shape].isEmpty() || facts.strokes[shape] == "none")
            << facts.strokes[shape].toStdString();
    }
    const Drawing drawing = drawingOf(svg, QColor(kColour).rgb());
    // More than a quarter of the 1600 pixels must stay fully transparent, and at least one must be
    // drawn.
    EXPECT_GT(drawing.transparentShare, 0.25) << "the ground is not transparent";
    EXPECT_LT(drawing.transparentShare, 1.0) << "nothing is drawn";
    // Only the first three off-colour pixels are listed, so a badly drawn icon gives a short
    // failure message with the full count.
    EXPECT_EQ(drawing.offColourPixels.mid(0, 3), QStringList())
        << drawing.offColourPixels.size() << " pixels off the colour";
  }
}

TEST_F(IconBundle, cleanupAndInitDropAndRestoreTheWholeBundle) {
  // Dropping the bundle makes every one of its files unreachable.
  EXPECT_EQ(call("_Z27qCleanupResources_resourcesv"), 1);
  for (const BundleFile& file : kBundle)
    EXPECT_FALSE(QFile::exists(resourcePath(file))) << file.path;
  EXPECT_EQ(call("_Z27qCleanupResources_resourcesv"), 1);  // nothing left to drop: still 1

  // Registering again brings back every file.
  EXPECT_EQ(call("_Z24qInitResources_resourcesv"), 1);
  for (const BundleFile& file : kBundle)
    EXPECT_TRUE(QFile::exists(resourcePath(file))) << file.path;
}

// Uses its own handle, without the fixture, and checks that the files go away when that handle is
// closed.
TEST(IconBundleLifetime, isUnregisteredWhenTheLibraryIsUnloaded) {
  void* handle = dlopen(KURVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(QFile::exists(":/images/_resources/ok.png"));
  dlclose(handle);
  EXPECT_FALSE(QFile::exists(":/images/_resources/ok.png"));
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the QGuiApplication is made, so the tests draw and read images without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

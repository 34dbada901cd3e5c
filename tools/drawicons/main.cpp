// Renders the module's light icons from their hand-written SVG sources (images/src) into the
// PNG files of the icon bundle (images/_resources), or, with --sheet, draws every file of the
// bundle into one labelled contact sheet for review.

#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <iterator>

namespace {

struct PngIcon
{
    const char *name; // base name, shared by the source SVG and the rendered PNG
    int size;         // square pixel size of the PNG
};

// Each name is used as it stands for images/src/<name>.svg and images/_resources/<name>.png, so
// case matters on case-sensitive file systems. The order here is also the order of the cells on
// the contact sheet: 18 entries fill 6 rows of 3.
const PngIcon kPngIcons[] = {
    {"help", 20},
    {"ok", 20},
    {"cancel", 20},
    {"height_16", 16},
    {"width_16", 16},
    {"tracking_16", 16},
    {"mtext_bold", 16},
    {"mtext_italic", 16},
    {"mtext_underline", 16},
    {"Mtext_leftaligned", 24},
    {"Mtext_center", 24},
    {"Mtext_rightaligned", 24},
    {"Mtext_justified", 16},
    {"copy", 24},
    {"cut", 24},
    {"paste", 24},
    {"redo", 24},
    {"back", 24},
};

// These names are never rendered by renderBundle. Only drawSheet reads them, from
// _resources/dark/<name>.svg. The 10 entries need 4 rows, and the last row holds one cell.
const char *const kDarkIcons[] = {
    "align_left", "align_center", "align_right", "justified", "bold",
    "italic",     "underline",    "height",      "width",     "letter_space",
};

void printError(const QString &message)
{
    std::fprintf(stderr, "drawicons: %s\n", qPrintable(message));
}

// An empty image means the SVG could not be read.
QImage renderSvg(const QString &path, const QSize &size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // A new QImage holds uninitialised pixels, so it is cleared to transparent first. render()
    // without a target rectangle draws into the painter's whole viewport, which scales the SVG to
    // the full requested size.
    QImage image(size, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

int renderBundle(const QDir &images)
{
    // Failures are counted rather than returned at once, so one run tries every icon and reports
    // every problem.
    int failures = 0;
    for (const PngIcon &icon : kPngIcons) {
        const QString name = QString::fromLatin1(icon.name);
        const QString source = images.filePath(QStringLiteral("src/%1.svg").arg(name));
        // QImage::save does not create folders, so a missing _resources folder shows up as one
        // write failure per icon.
        const QString target = images.filePath(QStringLiteral("_resources/%1.png").arg(name));
        const QImage image = renderSvg(source, QSize(icon.size, icon.size));
        if (image.isNull()) {
            printError(QStringLiteral("cannot read %1").arg(source));
            ++failures;
        } else if (!image.save(target, "PNG")) {
            printError(QStringLiteral("cannot write %1").arg(target));
            ++failures;
        }
    }
    // Any failure gives exit code 1, and 0 means every PNG was written.
    return failures == 0 ? 0 : 1;
}

// Contact sheet layout, in pixels.
constexpr int kMargin = 16;
constexpr int kColumns = 3;
constexpr int kCellWidth = 232;
constexpr int kCellHeight = 128;
constexpr int kDarkRowHeight = 84;
constexpr int kSectionHeight = 30;
constexpr int kZoom = 4;
constexpr int kDarkSize = 40;
const QColor kDarkTile(0x3a, 0x3a, 0x3a);
const QColor kFrame(0xd0, 0xd0, 0xd0);

int rowsFor(int count)
{
    // This is ceiling division. For example, 18 icons give (18 + 2) / 3 = 6 rows and 10 icons give
    // 12 / 3 = 4 rows.
    return (count + kColumns - 1) / kColumns;
}

QPoint cellOrigin(int top, int rowHeight, int index)
{
    // Cells fill left to right, then downwards. Index 4 is column 1, row 1, so x = 16 + 232 = 248
    // and y = top + rowHeight.
    return {kMargin + (index % kColumns) * kCellWidth, top + (index / kColumns) * rowHeight};
}

void drawLabel(QPainter &painter, const QPoint &at, const QString &text)
{
    painter.setPen(Qt::black);
    // The label box is 8 pixels narrower than a cell, so long names are clipped before they reach
    // the next column.
    painter.drawText(QRect(at, QSize(kCellWidth - 8, 16)), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void drawSection(QPainter &painter, int top, const QString &title)
{
    QFont font = painter.font();
    font.setBold(true);
    // save/restore keeps the bold font from leaking into the cell labels drawn afterwards.
    painter.save();
    painter.setFont(font);
    painter.drawText(QRect(kMargin, top, 3 * kCellWidth, kSectionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.restore();
}

// The PNG exactly as stored, a framed copy at its own size and a pixel-exact enlargement.
void drawPngCell(QPainter &painter, const QPoint &origin, const QString &path, const QString &name)
{
    const QImage image(path);
    if (image.isNull()) {
        drawLabel(painter, origin, name + QStringLiteral("  MISSING"));
        return;
    }
    const QPoint native = origin + QPoint(4, 8);
    // A 24-pixel icon zoomed 4 times covers 96 x 96, from y = 4 to 100. That still fits above the
    // label at kCellHeight - 20 = 108.
    const QRect zoomed(origin + QPoint(48, 4), image.size() * kZoom);
    painter.setPen(kFrame);
    // A 1-pixel outline of a rect spans width + 1 pixels. Moving the top-left corner out by one
    // places the frame just outside the image on all four sides.
    painter.drawRect(QRect(native, image.size()).adjusted(-1, -1, 0, 0));
    painter.drawRect(zoomed.adjusted(-1, -1, 0, 0));
    painter.drawImage(native, image);
    // Nearest-neighbour scaling keeps each source pixel a sharp 4 x 4 square. Smooth scaling would
    // blur the pixel edges under review.
    painter.drawImage(zoomed, image.scaled(zoomed.size(), Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation));
    drawLabel(painter, origin + QPoint(0, kCellHeight - 20),
              QStringLiteral("%1  %2x%3").arg(name).arg(image.width()).arg(image.height()));
}

// The SVG on a dark tile, at the review size and at its own 20 x 20.
void drawDarkCell(QPainter &painter, const QPoint &origin, const QString &path, const QString &name)
{
    const QImage large = renderSvg(path, QSize(kDarkSize, kDarkSize));
    const QImage small = renderSvg(path, QSize(20, 20));
    // Only the large render is checked, because both renders read the same file.
    if (large.isNull()) {
        drawLabel(painter, origin, name + QStringLiteral("  UNREADABLE"));
        return;
    }
    // The 96 x 56 tile covers both renders: the large one spans x 12 to 52 and the small one spans
    // x 68 to 88.
    painter.fillRect(QRect(origin + QPoint(4, 4), QSize(96, 56)), kDarkTile);
    painter.drawImage(origin + QPoint(12, 12), large);
    painter.drawImage(origin + QPoint(68, 22), small);
    drawLabel(painter, origin + QPoint(0, 64), name);
}

int drawSheet(const QDir &images, const QString &outPath)
{
    const int pngCount = int(std::size(kPngIcons));
    const int darkCount = int(std::size(kDarkIcons));
    const int pngTop = kMargin + kSectionHeight;
    // With the current tables, pngTop = 16 + 30 = 46 and darkTop = 46 + 6 * 128 + 30 = 844. The
    // sheet is then 2 * 16 + 3 * 232 = 728 wide and 844 + 4 * 84 + 16 = 1196 high.
    const int darkTop = pngTop + rowsFor(pngCount) * kCellHeight + kSectionHeight;
    const QSize sheetSize(2 * kMargin + kColumns * kCellWidth,
                          darkTop + rowsFor(darkCount) * kDarkRowHeight + kMargin);

    QImage sheet(sheetSize, QImage::Format_ARGB32_Premultiplied);
    // The white fill gives the sheet an opaque background, so transparent icon pixels show as
    // white.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // A fixed family and pixel size keep the label layout the same on every machine where that
    // font is installed.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);

    drawSection(painter, kMargin, QStringLiteral("images/_resources  (PNG, native and x4)"));
    for (int i = 0; i < pngCount; ++i) {
        const QString name = QString::fromLatin1(kPngIcons[i].name) + QStringLiteral(".png");
        drawPngCell(painter, cellOrigin(pngTop, kCellHeight, i),
                    images.filePath(QStringLiteral("_resources/") + name), name);
    }
    // The title goes into the kSectionHeight gap that darkTop already reserves below the PNG rows.
    drawSection(painter, darkTop - kSectionHeight,
                QStringLiteral("images/_resources/dark  (SVG at 40x40 and 20x20)"));
    for (int i = 0; i < darkCount; ++i) {
        const QString name = QString::fromLatin1(kDarkIcons[i]) + QStringLiteral(".svg");
        drawDarkCell(painter, cellOrigin(darkTop, kDarkRowHeight, i),
                     images.filePath(QStringLiteral("_resources/dark/") + name), name);
    }
    // Painting is ended before the sheet is saved, so every drawing call has reached the image.
    painter.end();

    if (!sheet.save(outPath, "PNG")) {
        printError(QStringLiteral("cannot write %1").arg(outPath));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // A command-line tool: it must run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders images/src/*.svg into the PNG icons of images/_resources."));
    parser.addHelpOption();
    const QCommandLineOption imagesOption(QStringLiteral("images"),
                                          QStringLiteral("The images folder of the module."),
                                          QStringLiteral("dir"),
                                          QStringLiteral(DRAWICONS_IMAGES_DIR));
    const QCommandLineOption sheetOption(
        QStringLiteral("sheet"),
        QStringLiteral("Draw a contact sheet of the whole bundle instead of rendering."),
        QStringLiteral("out.png"));
    parser.addOption(imagesOption);
    parser.addOption(sheetOption);
    // process() prints help or an error and exits for --help or unknown options, so the code below
    // only runs with valid arguments.
    parser.process(app);

    const QDir images(parser.value(imagesOption));
    // Sheet mode replaces rendering rather than following it. Both paths return 0 on success and 1
    // on any failure as the exit code.
    if (parser.isSet(sheetOption))
        return drawSheet(images, parser.value(sheetOption));
    return renderBundle(images);
}

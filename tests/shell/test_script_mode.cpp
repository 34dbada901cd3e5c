// kurvel-host as the README's main job runs it: a real process, headless, fed a script.
#include "QtTestPrinters.h"

#include <QDir>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr double kDegree = M_PI / 180.0;

struct HostRun {
  int exitCode = -1;
  QString out;
  QString err;
  QJsonObject dump;
  QImage picture;
};

// Runs kurvel-host in its own folder with a script written there (or one given by path).
class ScriptModeTest : public ::testing::Test {
protected:
  HostRun runScript(const QString& script, QStringList extra = {}) {
    writeFile(QStringLiteral("script.kvs"), script);
    return runHost(QStringList{QStringLiteral("--script"), QStringLiteral("script.kvs")} + extra);
  }

  // Asks for the drawing's dump and picture and reads them unless the arguments name a dump.
  HostRun runHost(QStringList arguments) {
    const bool dumped = !arguments.contains(QStringLiteral("--dump"));
    if (dumped)
      arguments << QStringLiteral("--dump") << QStringLiteral("drawing.json")
                << QStringLiteral("--png") << QStringLiteral("drawing.png");
    QProcess host;
    host.setProcessEnvironment(m_environment);
    host.setWorkingDirectory(m_folder.path());
    host.start(QStringLiteral(KURVEL_HOST_PATH), arguments);
    EXPECT_TRUE(host.waitForFinished(60000)) << "kurvel-host did not finish";
    HostRun run;
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    run.out = QString::fromUtf8(host.readAllStandardOutput());
    run.err = QString::fromUtf8(host.readAllStandardError());
    if (dumped) {
      QFile dump(m_folder.filePath(QStringLiteral("drawing.json")));
      if (dump.open(QIODevice::ReadOnly))
        run.dump = QJsonDocument::fromJson(dump.readAll()).object();
      run.picture.load(m_folder.filePath(QStringLiteral("drawing.png")));
    }
    return run;
  }

  void writeFile(const QString& name, const QString& text) { writeBytes(name, text.toUtf8()); }

  void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile file(m_folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(bytes);
  }

  bool written(const char* name) const {
    return QFile::exists(m_folder.filePath(QLatin1String(name)));
  }

  QStringList folderEntries() const {
    return QDir(m_folder.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir m_folder;
  QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

std::optional<QJsonObject> entityLabelled(const QJsonObject& dump, const QString& label) {
  for (const QJsonValue& entity : dump[QStringLiteral("entities")].toArray())
    if (entity[QStringLiteral("label")].toString() == label)
      return entity.toObject();
  return std::nullopt;
}

// The curved texts that lie on an arc, erased ones too.
QList<QJsonObject> curvedTextsOn(const QJsonObject& dump, const QString& arcLabel) {
  QList<QJsonObject> texts;
  for (const QJsonValue& entity : dump[QStringLiteral("entities")].toArray())
    if (entity[QStringLiteral("type")].toString() == QLatin1String("OdDbArcAlignedText")
        && entity[QStringLiteral("refs")][QStringLiteral("arc")].toString() == arcLabel)
      texts << entity.toObject();
  return texts;
}

QJsonValue property(const QJsonObject& entity, const char* name) {
  return entity[QStringLiteral("properties")][QLatin1String(name)];
}

// Counts the angles, evenly spread between two, at which the band between two radii of a circle
// of the drawing has a pixel of the wanted kind in the picture.
template <class Wanted>
int inkAlong(const HostRun& run, QPointF center, double innerRadius, double outerRadius,
             double fromDegrees, double toDegrees, int samples, Wanted wanted) {
  const QJsonObject map =
      run.dump[QStringLiteral("png")][QStringLiteral("worldToPixel")].toObject();
  const double m11 = map[QStringLiteral("m11")].toDouble(),
               m22 = map[QStringLiteral("m22")].toDouble();
  const double dx = map[QStringLiteral("dx")].toDouble(), dy = map[QStringLiteral("dy")].toDouble();
  int hits = 0;
  for (int i = 0; i < samples; ++i) {
    const double angle = (fromDegrees + (toDegrees - fromDegrees) * i / (samples - 1)) * kDegree;
    bool found = false;
    for (double radius = innerRadius; radius <= outerRadius && !found; radius += 0.05) {
      const int x = qRound(m11 * (center.x() + radius * std::cos(angle)) + dx);
      const int y = qRound(m22 * (center.y() + radius * std::sin(angle)) + dy);
      found = run.picture.valid(x, y) && wanted(QColor(run.picture.pixel(x, y)));
    }
    hits += found ? 1 : 0;
  }
  return hits;
}

// The colour that most of a screenshot's dialog shows: the commonest one but the screen's own,
// which the corner shows.
QRgb dialogGround(const QImage& screenshot) {
  const QRgb screen = screenshot.pixel(0, 0);
  QHash<QRgb, int> counts;
  for (int y = 0; y < screenshot.height(); ++y)
    for (int x = 0; x < screenshot.width(); ++x)
      ++counts[screenshot.pixel(x, y)];
  counts.remove(screen);
  QRgb commonest = screen;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > counts.value(commonest))
      commonest = it.key();
  return commonest;
}

bool isRed(const QColor& c) {
  return c.red() > 160 && c.green() < 90 && c.blue() < 90;
}

TEST_F(ScriptModeTest, DemoLaysTheStyledTextAlongItsArcAndDrawsIt) {
  const HostRun run =
      runHost({QStringLiteral("--script"), QStringLiteral(KURVEL_EXAMPLES_DIR "/demo.kvs")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QLatin1String("Specify an arc or an existing curved text: ARC1")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QLatin1String("[Curved Text] closed with OK")));
  EXPECT_TRUE(run.out.contains(QLatin1String("Current values: Style=KVQ  Height=2.5  Rotation=0")));

  const QList<QJsonObject> texts = curvedTextsOn(run.dump, QStringLiteral("ARC1"));
  ASSERT_EQ(texts.size(), 1);
  const QJsonObject& text = texts.front();
  EXPECT_FALSE(text[QStringLiteral("erased")].toBool());
  EXPECT_EQ(text[QStringLiteral("layer")].toString(), QStringLiteral("0"));
  EXPECT_EQ(text[QStringLiteral("refs")][QStringLiteral("textStyle")].toString(),
            QStringLiteral("Titles"));
  EXPECT_EQ(property(text, "textString").toString(), QStringLiteral("Kurvel curved text"));
  EXPECT_EQ(property(text, "typeface").toString(), QStringLiteral("DejaVu Serif"));
  EXPECT_TRUE(property(text, "bold").toBool());
  EXPECT_EQ(property(text, "alignment").toInt(), 4);
  EXPECT_EQ(property(text, "textPosition").toInt(), 1);
  EXPECT_EQ(property(text, "textDirection").toInt(), 1);
  EXPECT_DOUBLE_EQ(property(text, "textSize").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(property(text, "offsetFromArc").toDouble(), 1.5);
  EXPECT_EQ(property(text, "colorIndex").toInt(), 1);

  const std::optional<QJsonObject> rtext = entityLabelled(run.dump, QStringLiteral("RTEXT1"));
  ASSERT_TRUE(rtext);
  EXPECT_TRUE(
      property(*rtext, "contents").toString().endsWith(QLatin1String("examples/notes.txt")));
  EXPECT_DOUBLE_EQ(property(*rtext, "height").toDouble(), 2.0);

  // The picture: red ink in the band that the text takes (1.5 to 6.5 beyond the arc) around the
  // top of the arc, and none on the concave side or past the arc's ends.
  ASSERT_FALSE(run.picture.isNull());
  const std::optional<QJsonObject> arc = entityLabelled(run.dump, QStringLiteral("ARC1"));
  ASSERT_TRUE(arc);
  const QPointF center(property(*arc, "center.x").toDouble(),
                       property(*arc, "center.y").toDouble());
  const double radius = property(*arc, "radius").toDouble();
  const int samples = 41;
  const double inner = radius + 1.5, outer = radius + 6.5;
  EXPECT_GE(inkAlong(run, center, inner, outer, 50.0, 130.0, samples, isRed), samples * 8 / 10);
  EXPECT_EQ(inkAlong(run, center, radius - 8.0, radius - 0.5, 15.0, 165.0, samples, isRed), 0);
  EXPECT_EQ(inkAlong(run, center, inner, outer, -150.0, 0.0, samples, isRed), 0);
}

struct EndingCase {
  const char* name;
  const char* picked;  // ARC1: a new text; a curved text's label: that text edited
  const char* ending;
  bool kept;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.name;
}

class DialogEnding : public ScriptModeTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DialogEnding, OnlyOkKeepsTheEdit) {
  const EndingCase& c = GetParam();
  const HostRun run = runScript(QStringLiteral("CURVEDTEXT\npick %1\ndialog type txText EDITED\n"
                                               "dialog %2\n")
                                    .arg(QLatin1String(c.picked), QLatin1String(c.ending)));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  if (QLatin1String(c.picked) == QLatin1String("ARC1")) {
    const QList<QJsonObject> texts = curvedTextsOn(run.dump, QStringLiteral("ARC1"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(!texts.front()[QStringLiteral("erased")].toBool(), c.kept);
    EXPECT_EQ(property(texts.front(), "textString").toString(), QStringLiteral("EDITED"));
  } else {
    const std::optional<QJsonObject> text = entityLabelled(run.dump, QLatin1String(c.picked));
    ASSERT_TRUE(text);
    EXPECT_FALSE((*text)[QStringLiteral("erased")].toBool());
    EXPECT_EQ(property(*text, "textString").toString() == QLatin1String("EDITED"), c.kept);
  }
}

INSTANTIATE_TEST_SUITE_P(ScriptMode, DialogEnding,
                         ::testing::Values(EndingCase{"NewOk", "ARC1", "ok", true},
                                           EndingCase{"NewCancel", "ARC1", "cancel", false},
                                           EndingCase{"NewEscape", "ARC1", "escape", false},
                                           EndingCase{"NewCloseButton", "ARC1", "close", false},
                                           EndingCase{"ExistingOk", "CTEXT1", "ok", true},
                                           EndingCase{"ExistingCancel", "CTEXT1", "cancel", false},
                                           EndingCase{"ExistingEscape", "CTEXT1", "escape", false}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                           return info.param.name;
                         });

// Standard's shape font is what the style box and the font box show at the end, and what the text
// is drawn with: it has no font of its own left from Titles.
TEST_F(ScriptModeTest, ANewTextTakenThroughATrueTypeStyleBackToAShapeFontStyleFollowsIt) {
  const HostRun run = runScript(QStringLiteral(
      "CURVEDTEXT\npick ARC1\ndialog type txText Walk\ndialog choose txStyle Titles\n"
      "dialog choose txStyle Standard\ndialog ok\n"));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  const QList<QJsonObject> texts = curvedTextsOn(run.dump, QStringLiteral("ARC1"));
  ASSERT_EQ(texts.size(), 1);
  const QJsonObject& text = texts.front();
  EXPECT_EQ(text[QStringLiteral("refs")][QStringLiteral("textStyle")].toString(),
            QStringLiteral("Standard"));
  EXPECT_EQ(property(text, "typeface").toString(), QString());
  EXPECT_EQ(property(text, "fileName").toString(), QString());
}

TEST_F(ScriptModeTest, CurvedTextOnALockedLayerIsRefusedWithoutADialog) {
  const HostRun run = runScript(QStringLiteral("CURVEDTEXT\npick CTEXT2\n"));
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QLatin1String("The entity is on a locked layer.")));
  EXPECT_FALSE(run.out.contains(QLatin1String("[Curved Text] shown")));
}

TEST_F(ScriptModeTest, InvalidPicksAreAskedAgainUntilCancelled) {
  const HostRun run = runScript(QStringLiteral("CURVEDTEXT\npick LINE1\npick\ncancel\n"));
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.count(QLatin1String("Invalid entity")), 2) << run.out.toStdString();
  EXPECT_EQ(run.out.count(QLatin1String("Specify an arc or an existing curved text:")), 3);
}

struct ErrorCase {
  const char* name;
  const char* script;
  int line;
  const char* says;
  bool nothingRuns;  // found before any command runs
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class ScriptError : public ScriptModeTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptError, FailsNamingTheLine) {
  const ErrorCase& c = GetParam();
  writeBytes(QStringLiteral("script.kvs"), c.script);  // as written, UTF-8 or not
  const HostRun run = runHost({QStringLiteral("--script"), QStringLiteral("script.kvs")});
  EXPECT_EQ(run.exitCode, 1);
  const QString where = QStringLiteral("script.kvs:%1: ").arg(c.line);
  EXPECT_TRUE(run.err.contains(where)) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
  if (c.nothingRuns) {
    EXPECT_FALSE(run.out.contains(QLatin1String("Command:"))) << run.out.toStdString();
  }
  // Nothing that could pass for the run's result.
  EXPECT_FALSE(written("drawing.png"));
  EXPECT_FALSE(written("drawing.json"));
}

INSTANTIATE_TEST_SUITE_P(
    ScriptMode, ScriptError,
    ::testing::Values(
        ErrorCase{"UnknownCommand", "CURVEDTEXT\ncancel\n# then\nSPLINE\n", 4,
                  "unknown command \"SPLINE\"", true},
        ErrorCase{"UnknownWidget",
                  "CURVEDTEXT\npick ARC1\ndialog type txText A\n"
                  "dialog click Btn_Align_Middle\ndialog ok\n",
                  4, "no widget named \"Btn_Align_Middle\"", false},
        ErrorCase{"NumberExpected", "RTEXT\nkeyword Height\nreal two\n", 3,
                  "\"real\" takes a number", true},
        ErrorCase{"CommandWithWords", "CURVEDTEXT ARC1\n", 1, "command name alone", true},
        ErrorCase{"TypeWithoutText", "CURVEDTEXT\npick ARC1\ndialog type txText\n", 3,
                  "takes a widget name and a text", true},
        ErrorCase{"UnknownDialogAction", "CURVEDTEXT\npick ARC1\ndialog press OK\n", 3,
                  "unknown dialog action \"press\"", true},
        ErrorCase{"AnswerBeforeCommand", "pick ARC1\nCURVEDTEXT\n", 1, "comes before any command",
                  true},
        ErrorCase{"UnknownLabel", "CURVEDTEXT\npick ARC9\n", 2, "no entity is labelled \"ARC9\"",
                  false},
        ErrorCase{"AnswerOfTheWrongKind", "CURVEDTEXT\nkeyword Height\n", 2, "asks for a pick",
                  false},
        ErrorCase{"DialogLeftOpen", "CURVEDTEXT\npick ARC1\ndialog type txText A\n", 3,
                  "is still open", false},
        ErrorCase{"ItemNotListed", "CURVEDTEXT\npick ARC1\ndialog choose txStyle Gothic\n", 3,
                  "has no item \"Gothic\"", false},
        ErrorCase{"AnswerNeverAsked", "RTEXT\nkeyword eXit\nreal 3\n", 3,
                  "ended before it asked for this answer", false},
        // "." is the script's own folder, which an open-file dialog would open and wait in.
        // Latin-1, which would pass for UTF-8 with a replacement character in place of "é".
        ErrorCase{"NotUtf8", "CURVEDTEXT\npick ARC1\ndialog type txText caf\xe9\ndialog ok\n", 3,
                  "not UTF-8", true},
        ErrorCase{"FileThatIsADirectory", "RTEXT\nkeyword File\nfile .\nkeyword eXit\n", 3,
                  "is a directory", false}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// A script that cannot be read runs nothing and fails in one line, also when the read fails only
// after the file opened.
TEST_F(ScriptModeTest, ScriptThatCannotBeReadIsAnErrorInOneLine) {
  for (const char* path : {"missing.kvs", "/proc/self/mem"}) {
    SCOPED_TRACE(path);
    const HostRun run = runHost({QStringLiteral("--script"), QLatin1String(path)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kurvel-host: cannot read the script \"%1\": ")
                                       .arg(QLatin1String(path))))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_FALSE(written("drawing.json"));
  }
}

// A script answers a keyword request as a user types on the command line: the keyword's capitals,
// its start or the whole word, in any case.
TEST_F(ScriptModeTest, KeywordsAreTakenAsTheCommandLineTakesThem) {
  for (const char* typed : {"H", "h", "hei", "HEIGHT", "Height"}) {
    SCOPED_TRACE(typed);
    const HostRun run =
        runScript(QStringLiteral("RTEXT\nkeyword %1\nreal 4\nkeyword x\n").arg(typed));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("<file>: Height\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Current values: Style=KVQ  Height=4  ")));
  }
}

// The open-file dialog reads a quote in a name as the start of a list of quoted names, finds no
// such file and shows a message box of its own that no script line answers: the run waits on it.
TEST_F(ScriptModeTest, WaitingForWhatTheScriptDoesNotAnswerEndsAtTheTimeLimit) {
  writeFile(QStringLiteral("odd\"name.txt"), QStringLiteral("notes\n"));
  const HostRun run =
      runScript(QStringLiteral("RTEXT\nkeyword File\nfile odd\"name.txt\nkeyword eXit\n"),
                {QStringLiteral("--timeout"), QStringLiteral("1")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QLatin1String("script.kvs:3: no answer within 1 s")))
      << run.err.toStdString();
  // The waiting windows were closed and the command wound down as after a cancel, so the run
  // ended by itself; being a failed run, it wrote no drawing.
  EXPECT_TRUE(run.out.contains(QLatin1String("<file>: *Cancel*"))) << run.out.toStdString();
  EXPECT_FALSE(run.out.contains(QLatin1String("did not end"))) << run.out.toStdString();
  EXPECT_FALSE(written("drawing.json"));

  for (const char* wrong : {"0", "-2", "soon"})
    EXPECT_EQ(runHost({QStringLiteral("--timeout"), QLatin1String(wrong), QStringLiteral("--script"),
                       QStringLiteral("script.kvs")})
                  .exitCode,
              2)
        << wrong;
}

struct TypedCase {
  const char* name;
  const char* text;  // UTF-8
};

void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << c.name;
}

class TypedText : public ScriptModeTest, public ::testing::WithParamInterface<TypedCase> {};

// The host runs under the C locale (the test process sets it), and the script is UTF-8 all the same.
// Typing fails the run unless the field shows the text exactly as typed.
TEST_P(TypedText, ReachesTheFieldAndAfterOkTheText) {
  const QString text = QString::fromUtf8(GetParam().text);
  const HostRun run = runScript(
      QStringLiteral("CURVEDTEXT\npick ARC1\ndialog type txText %1\ndialog ok\n").arg(text));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("type txText \"%1\"").arg(text)));
  const QList<QJsonObject> texts = curvedTextsOn(run.dump, QStringLiteral("ARC1"));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_FALSE(texts.front()[QStringLiteral("erased")].toBool());
  EXPECT_EQ(property(texts.front(), "textString").toString(), text);
}

INSTANTIATE_TEST_SUITE_P(
    ScriptMode, TypedText,
    ::testing::Values(TypedCase{"LatinAccent", u8"café"}, TypedCase{"DegreeSign", u8"45°"},
                      TypedCase{"DiameterSign", u8"Ø 20"},
                      TypedCase{"Greek", u8"Καμπύλο κείμενο"},
                      TypedCase{"HebrewRightToLeft", u8"טקסט מעוקל"},
                      TypedCase{"JapaneseThroughInputMethod", u8"曲線テキスト"},
                      TypedCase{"KeysAndInputMethodMixed", u8"M8 北京 b"},
                      TypedCase{"BeyondSixteenBits", u8"R 🙂 \U00020BB7"},
                      TypedCase{"CombiningAccent", u8"e\u0301"},
                      TypedCase{"RightToLeftMark", u8"\u05D0\u200F 5"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

// A typed text loses its outer blanks; in double quotes it keeps them, and a text of its own
// quotes takes a second pair.
TEST_F(ScriptModeTest, QuotesKeepATextsOuterBlanksAndQuotes) {
  const std::pair<const char*, const char*> cases[] = {
      {"  plain  ", "plain"}, {"\"  two  \"", "  two  "}, {"\"\"Quoted\"\"", "\"Quoted\""}};
  for (const auto& [written, typed] : cases) {
    SCOPED_TRACE(written);
    const HostRun run = runScript(
        QStringLiteral("CURVEDTEXT\npick ARC1\ndialog type txText %1\ndialog ok\n").arg(written));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QJsonObject> texts = curvedTextsOn(run.dump, QStringLiteral("ARC1"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(property(texts.front(), "textString").toString(), QLatin1String(typed));
  }
}

struct LoadCase {
  const char* name;
  const char* module;
  const char* says;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

class ModuleError : public ScriptModeTest, public ::testing::WithParamInterface<LoadCase> {};

// Whatever the module does wrong while it is loaded, started or stopped ends the run in one line
// that names it, and as a failed run it leaves neither picture nor dump.
TEST_P(ModuleError, IsOneLineAndAFailedRun) {
  writeFile(QStringLiteral("script.kvs"), QStringLiteral("# nothing to run\n"));
  const QString module = QString::fromUtf8(GetParam().module);
  const HostRun run =
      runHost({QStringLiteral("--module"), module, QStringLiteral("--script"),
               QStringLiteral("script.kvs"), QStringLiteral("--png"), QStringLiteral("drawing.png"),
               QStringLiteral("--dump"), QStringLiteral("drawing.json")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.startsWith(QLatin1String("kurvel-host: "))) << run.err.toStdString();
  EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(module)) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("script.kvs")});
}

INSTANTIATE_TEST_SUITE_P(
    ScriptMode, ModuleError,
    ::testing::Values(
        LoadCase{"MissingLibrary", "/nonexistent/libKurvel.so", "cannot load module"},
        LoadCase{"NotAModule", KURVEL_OTHER_LIBRARY, "odrxCreateModuleObject"},
        LoadCase{"VersionThrows", BROKEN_MODULE_VERSION_THROWS_PATH,
                 "failed in odrxGetAPIVersion: the broken module has no version to give"},
        LoadCase{"StaticConstructorThrowsWhileOpened", BROKEN_MODULE_STATIC_THROWS_PATH,
                 "failed while its library was opened: the broken module refuses to be opened"},
        LoadCase{"NoModuleObject", BROKEN_MODULE_NULL_PATH, "no module object"},
        LoadCase{"ThrowsWhileCreated", BROKEN_MODULE_THROWS_PATH,
                 "failed to start: the broken module refuses to start"},
        LoadCase{"ThrowsNoStdException", BROKEN_MODULE_THROWS_INT_PATH,
                 "failed to start: it threw something that is no std::exception"},
        LoadCase{"OutOfMemoryWhileCreated", BROKEN_MODULE_CREATE_BAD_ALLOC_PATH,
                 "ran out of memory while it loaded"},
        LoadCase{"OutOfMemoryWhileStarting", BROKEN_MODULE_START_BAD_ALLOC_PATH,
                 "ran out of memory while it loaded"},
        LoadCase{"ThrowsWhileStopping", BROKEN_MODULE_STOP_THROWS_PATH,
                 "failed to stop: the broken module refuses to stop"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// A run that fails writes neither the picture nor the dump, also when only one of them cannot be
// written, and leaves nothing half-written beside them.
TEST_F(ScriptModeTest, RunThatCannotWriteOneOutputWritesNeither) {
  writeFile(QStringLiteral("script.kvs"), QStringLiteral("# nothing to run\n"));
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder")));
  const struct {
    const char* png;
    const char* dump;
  } cases[] = {{"/nonexistent/drawing.png", "drawing.json"}, {"drawing.png", "folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.png) + " " + c.dump);
    const HostRun run = runHost({QStringLiteral("--script"), QStringLiteral("script.kvs"),
                                 QStringLiteral("--png"), QLatin1String(c.png),
                                 QStringLiteral("--dump"), QLatin1String(c.dump)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QLatin1String("kurvel-host: cannot write ")))
        << run.err.toStdString();
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("folder"), QStringLiteral("script.kvs")}));
    EXPECT_TRUE(QDir(m_folder.filePath(QStringLiteral("folder"))).isEmpty());
  }
}

// An X display number that no server has taken: neither its socket nor its lock file exists.
QString unservedDisplay() {
  for (int number = 77;; ++number)
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
        && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
      return QStringLiteral(":%1").arg(number);
}

// Without a script the host opens its window. Where no one could see it, it says so at once
// instead of waiting unseen for ever (offscreen, minimal) or ending in the toolkit's abort (no
// display, or one that does not answer).
TEST_F(ScriptModeTest, WindowWhereNoneCanBeSeenIsRefusedInOneLine) {
  writeFile(QStringLiteral("script.kvs"), QStringLiteral("# nothing to run\n"));
  const QString unserved = unservedDisplay();
  const struct {
    const char* platform;  // empty: Qt's own choice
    bool display;          // DISPLAY names the unserved display; otherwise it is not set
    bool script;           // --window --script
  } cases[] = {{"offscreen", false, false}, {"minimal", false, false}, {"xcb", false, false},
               {"", false, false},          {"xcb", true, false},      {"", true, false},
               {"xcb", true, true}};
  m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(*c.platform ? c.platform : "Qt's own platform")
                 + (c.display ? " on an unserved display" : "")
                 + (c.script ? " with a script" : ""));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(c.platform));
    if (!*c.platform)
      m_environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_environment.insert(QStringLiteral("DISPLAY"), unserved);
    if (!c.display)
      m_environment.remove(QStringLiteral("DISPLAY"));
    QStringList arguments{QStringLiteral("--dark")};
    if (c.script)
      arguments << QStringLiteral("--window") << QStringLiteral("--script")
                << QStringLiteral("script.kvs");
    const HostRun run = runHost(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QLatin1String("kurvel-host: the window needs a display")))
        << run.err.toStdString();
    if (c.display) {
      EXPECT_TRUE(run.err.contains(unserved)) << run.err.toStdString();
    }
    EXPECT_TRUE(run.err.contains(QLatin1String("xvfb-run -a "))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
}

// A script names its files from its own folder, wherever the host runs.
TEST_F(ScriptModeTest, PathsInAScriptAreTakenFromItsFolder) {
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("scripts")));
  writeFile(QStringLiteral("scripts/notes.txt"), QStringLiteral("notes\n"));
  writeFile(QStringLiteral("scripts/script.kvs"),
            QStringLiteral("CURVEDTEXT\npick ARC1\ndialog screenshot shot.png\ndialog cancel\n"
                           "RTEXT\nkeyword File\nfile notes.txt\nkeyword eXit\n"));
  const HostRun run = runHost({QStringLiteral("--script"), QStringLiteral("scripts/script.kvs")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(written("scripts/shot.png"));
  EXPECT_FALSE(written("shot.png"));
  const std::optional<QJsonObject> rtext = entityLabelled(run.dump, QStringLiteral("RTEXT1"));
  ASSERT_TRUE(rtext);
  EXPECT_EQ(property(*rtext, "contents").toString(),
            QDir(m_folder.path()).filePath(QStringLiteral("scripts/notes.txt")));
}

TEST_F(ScriptModeTest, DarkOptionGivesTheDialogItsDarkIcons) {
  const QString script =
      QStringLiteral("CURVEDTEXT\npick ARC1\ndialog screenshot %1\ndialog cancel\n");
  ASSERT_EQ(runScript(script.arg(QLatin1String("light.png"))).exitCode, 0);
  ASSERT_EQ(runScript(script.arg(QLatin1String("dark.png")), {QStringLiteral("--dark")}).exitCode,
            0);
  const QImage light(m_folder.filePath(QStringLiteral("light.png")));
  const QImage dark(m_folder.filePath(QStringLiteral("dark.png")));
  ASSERT_FALSE(light.isNull());
  ASSERT_EQ(light.size(), dark.size());
  EXPECT_NE(light, dark);
  // The whole dialog goes dark with its icons, not the icons alone.
  EXPECT_GT(QColor(dialogGround(light)).lightness(), 160);
  EXPECT_LT(QColor(dialogGround(dark)).lightness(), 90);
}

TEST_F(ScriptModeTest, HelpTellsWhatItWouldOpenAndTheDialogStaysOpen) {
  const HostRun run = runScript(QStringLiteral(
      "CURVEDTEXT\npick ARC1\ndialog click helpButton\ndialog type txText After help\n"
      "dialog ok\n"));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QLatin1String("Help: kurvel-host.qch, topic 140175")))
      << run.out.toStdString();
  const QList<QJsonObject> texts = curvedTextsOn(run.dump, QStringLiteral("ARC1"));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_FALSE(texts.front()[QStringLiteral("erased")].toBool());
  EXPECT_EQ(property(texts.front(), "textString").toString(), QStringLiteral("After help"));
}

}  // namespace

// kurvel-host: the stand-in host application. It loads libKurvel as the host does and runs its
// commands on a built-in drawing, in a window with a command line or headless from a script.
#include "BuiltInDrawing.h"
#include "DrawingDump.h"
#include "DrawingPainter.h"
#include "DrawingScene.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "MainWindow.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "StagedFiles.h"
#include "Transcript.h"

#include "KwDocument.h"
#include "KwServices.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

namespace {

void complain(const QString& message) {
  std::fprintf(stderr, "kurvel-host: %s\n", qUtf8Printable(message));
}

QtMessageHandler g_defaultMessageHandler = nullptr;

// What the platform plugins say while the application starts is held: when the window's platform
// did not start, the host tells why in its own line instead.
struct PlatformMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<PlatformMessage>* g_platformMessages = nullptr;

// The offscreen platform tells what it cannot do for windows and popups; that means nothing here.
void quietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // "propagateSizeHints", "raise", "grabbing the keyboard" and the like
  if (text.startsWith(QLatin1String("This plugin does not support")))
    return;
  if (g_platformMessages && QByteArray(context.category).startsWith("qt.qpa.")) {
    g_platformMessages->push_back({type, context.category, text});
    return;
  }
  g_defaultMessageHandler(type, context, text);
}

bool showsNothing(const QString& platform) {
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// The platform that QT_QPA_PLATFORM names, without its arguments; empty for Qt's own choice.
QString requestedPlatform() {
  return qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
}

// Returns the platform of the window when it needs a display. A display that does not answer
// would make the toolkit abort; with the offscreen platform behind the window's, it starts there
// instead, and the host refuses that in its one line.
QString prepareProcess(const HostOptions& options) {
  QString windowPlatform;
  if (options.headless()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (!showsNothing(requestedPlatform())) {
    const QByteArray given = qgetenv("QT_QPA_PLATFORM");
    windowPlatform = given.isEmpty() ? QStringLiteral("xcb") : requestedPlatform();
    qputenv("QT_QPA_PLATFORM", (given.isEmpty() ? QByteArray("xcb") : given) + ";offscreen");
  }
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    static QTemporaryDir s_runtimeDir;  // owner-only, as a runtime folder must be
    if (s_runtimeDir.isValid())
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(s_runtimeDir.path()));
  }
  g_defaultMessageHandler = qInstallMessageHandler(quietMessageHandler);
  return windowPlatform;
}

// The display that the platform Qt would load needs and does not have, or nothing; without it
// the toolkit aborts.
QString missingDisplay(const QString& platform) {
  const bool noX = qEnvironmentVariableIsEmpty("DISPLAY");
  const bool noWayland = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if ((platform == QLatin1String("xcb") && noX) || (platform.isEmpty() && noX && noWayland))
    return QStringLiteral("DISPLAY is not set");
  if (platform == QLatin1String("wayland") && noWayland)
    return QStringLiteral("WAYLAND_DISPLAY is not set");
  return QString();
}

// The host's line that refuses the window, for why no one could see it.
QString noWindow(const QString& why, const char* program) {
  return QStringLiteral("the window needs a display, and %1; without one, run a script headless "
                        "(--script FILE) or in the window under Xvfb (QT_QPA_PLATFORM=xcb "
                        "xvfb-run -a %2 --window --script FILE)")
      .arg(why, QString::fromLocal8Bit(program));
}

// Refuses, before the toolkit starts, a window that no one could see: without a display, or
// on a platform that shows nothing, where the window would wait unseen for ever. A script shown
// in the window still runs to its end there.
QString windowProblem(const HostOptions& options, const char* program) {
  if (options.headless())
    return QString();
  const QString platform = requestedPlatform();
  QString why;
  if (showsNothing(platform)) {
    if (options.scriptPath.isEmpty())
      why = QStringLiteral("the platform \"%1\" (QT_QPA_PLATFORM) shows none").arg(platform);
  } else {
    why = missingDisplay(platform);
  }
  return why.isEmpty() ? QString() : noWindow(why, program);
}

// Refuses, once the toolkit has started, a window whose platform did not start, its display not
// answering, say; says as usual what the platform plugins said when it did start.
QString windowPlatformProblem(const QString& windowPlatform,
                              const std::vector<PlatformMessage>& messages, const char* program) {
  if (!windowPlatform.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
    return noWindow(QStringLiteral("the platform \"%1\" did not start: %2")
                        .arg(windowPlatform, messages.empty() ? QStringLiteral("it did not say why")
                                                              : messages.front().text),
                    program);
  for (const PlatformMessage& message : messages)
    g_defaultMessageHandler(message.type,
                            QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                            message.text);
  return QString();
}

// Numbers read and written the same on every machine: a point, no group separators.
void useCLocale() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}

std::optional<Script> readScript(const QString& path, QString& error) {
  QFile file(path);
  QByteArray text;
  if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    text = file.readAll();
  // A read can fail after the file opened, too; what came by then is not the script.
  if (file.error() != QFileDevice::NoError) {
    error = QStringLiteral("cannot read the script \"%1\": %2").arg(path, file.errorString());
    return std::nullopt;
  }
  const auto parsed = parseScript(text, QFileInfo(path).absolutePath());
  if (const auto* problem = std::get_if<ScriptError>(&parsed)) {
    error = QStringLiteral("%1:%2: %3").arg(path).arg(problem->line).arg(problem->message);
    return std::nullopt;
  }
  return std::get<Script>(parsed);
}

// Stages the picture and the dump that were asked for, of the drawing as the run left it.
bool stageOutputs(const HostOptions& options, HostSession& session, StagedFiles& outputs) {
  const auto stage = [&outputs](const QString& path, const QByteArray& contents) {
    if (outputs.stage(path, contents))
      return true;
    complain(outputs.error());
    return false;
  };
  session.labels().refresh(session.database());
  const PaintStyle style;
  ViewTransform view;
  if (!options.pngPath.isEmpty()) {
    const DrawingScene scene =
        DrawingScene::build(session.database(), session.labels(), style.foreground);
    QByteArray png;
    QBuffer buffer(&png);
    if (!renderScene(scene, options.pngSize, style, &view).save(&buffer, "PNG")) {
      complain(QStringLiteral("cannot make the picture for \"%1\"").arg(options.pngPath));
      return false;
    }
    if (!stage(options.pngPath, png))
      return false;
  }
  if (!options.dumpPath.isEmpty()) {
    QJsonObject drawing = dumpDrawing(session.database(), session.labels());
    if (!options.pngPath.isEmpty())
      drawing[QStringLiteral("png")] =
          dumpView(view, options.pngSize.width(), options.pngSize.height(),
                   QFileInfo(options.pngPath).absoluteFilePath());
    if (!stage(options.dumpPath, QJsonDocument(drawing).toJson()))
      return false;
  }
  return true;
}

// Runs a step of the session in which the module can fail: to load, to start or to stop. That
// failure ends the run, told in one line.
template <class Step> bool moduleStep(Step step) {
  try {
    step();
    return true;
  } catch (const OdError& failure) {
    complain(QString::fromStdString(failure.description()));
    return false;
  }
}

// An exception that a static constructor of the module throws while its library is opened stops
// in the C library's loader, where no catch reaches it, and the process terminates. While the
// module loads, the host still tells that in its one line.
class ModuleLoadWatch {
public:
  explicit ModuleLoadWatch(const QString& path) : m_previous(std::set_terminate(&terminated)) {
    s_path = path;
  }
  ~ModuleLoadWatch() { std::set_terminate(m_previous); }
  ModuleLoadWatch(const ModuleLoadWatch&) = delete;
  ModuleLoadWatch& operator=(const ModuleLoadWatch&) = delete;

private:
  [[noreturn]] static void terminated() {
    complain(QStringLiteral("module %1 failed while its library was opened: %2")
                 .arg(s_path, QString::fromStdString(OdLoadedModule::describeCurrentException())));
    std::fflush(nullptr);
    std::_Exit(1);
  }

  static inline QString s_path;
  std::terminate_handler m_previous;
};

int runScript(const HostOptions& options, HostSession& session, Transcript& transcript,
              MainWindow* window) {
  QString error;
  const std::optional<Script> script = readScript(options.scriptPath, error);
  if (!script) {
    complain(error);
    return 1;
  }
  ScriptRunner runner(session, transcript, options.scriptPath, options.timeoutSeconds);
  bool ran = false;
  if (window) {
    window->attach(session, transcript);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
      complain(QStringLiteral("the window was not shown"));
    ran = runner.run(*script);
  } else {
    ran = runner.run(*script);
  }
  if (!ran)
    complain(runner.error());
  return ran ? 0 : 1;
}

int runWindow(HostSession& session, Transcript& transcript, MainWindow& window) {
  window.attach(session, transcript);
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  QString error;
  const std::optional<HostOptions> options = parseHostOptions(arguments, error);
  if (!options) {
    complain(error);
    std::fputs(qUtf8Printable(HostOptions::usage()), stderr);
    return 2;
  }
  if (options->help) {
    std::fputs(qUtf8Printable(HostOptions::usage()), stdout);
    return 0;
  }
  if (const QString problem = windowProblem(*options, argv[0]); !problem.isEmpty()) {
    complain(problem);
    return 1;
  }
  const QString windowPlatform = prepareProcess(*options);
  std::vector<PlatformMessage> platformMessages;
  g_platformMessages = &platformMessages;
  QApplication application(argc, argv);
  g_platformMessages = nullptr;
  if (const QString problem = windowPlatformProblem(windowPlatform, platformMessages, argv[0]);
      !problem.isEmpty()) {
    complain(problem);
    return 1;
  }
  QApplication::setApplicationName(QStringLiteral("kurvel-host"));
  useCLocale();
  BuiltInDrawing::installFonts();
  KwHost::setOptionFlags(options->dark ? KwHost::kDarkInterfaceOption : 0);

  Transcript transcript;
  std::unique_ptr<MainWindow> window;
  if (!options->headless())
    window = std::make_unique<MainWindow>();
  const QString modulePath =
      options->modulePath.isEmpty() ? HostSession::defaultModulePath() : options->modulePath;
  std::unique_ptr<HostSession> session;
  {
    const ModuleLoadWatch watch(modulePath);
    if (!moduleStep([&] {
          session = std::make_unique<HostSession>(modulePath, transcript, window.get());
        }))
      return 1;
  }
  KwHost::setMainFrameWidget(window.get());

  int status = options->scriptPath.isEmpty()
                   ? runWindow(*session, transcript, *window)
                   : runScript(*options, *session, transcript, window.get());
  // A failed run leaves no picture or dump that could pass for its result: they wait beside their
  // places until the run has ended well, the module's unload included.
  StagedFiles outputs;
  if (status == 0 && !stageOutputs(*options, *session, outputs))
    status = 1;
  KwHost::setMainFrameWidget(nullptr);
  window.reset();
  if (!moduleStep([&] { session->unloadModule(); }))
    status = 1;
  session.reset();
  if (status == 0 && !outputs.commit()) {
    complain(outputs.error());
    status = 1;
  }
  return status;
}

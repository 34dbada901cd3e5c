/*
 * Sets up the test process around the QApplication: prepareProcess runs before it is built and
 * prepareApplication after. CapturedProblems replaces the host's problem reporter with a collector
 * while it lives, then restores the previous reporter.
 */
#include "HostEnvironment.h"

#include "CKwDialog.h"
#include "KwDialogDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

namespace KurvelTest {

namespace {
QtMessageHandler g_qtMessageHandler = nullptr;

// The offscreen platform says this of every window it shows; it means nothing to a test.
void dropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support propagateSizeHints")))
    return;
  // Every other message goes to the handler that was installed before, which prepareProcess saved.
  g_qtMessageHandler(type, context, text);
}
}  // namespace

void prepareProcess() {
  g_qtMessageHandler = qInstallMessageHandler(dropOffscreenNoise);
  // Set before the QApplication is built, because that is when Qt picks its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C");
  static QTemporaryDir s_runtimeDir;  // made with owner-only access, as the runtime folder must be
  if (s_runtimeDir.isValid())
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(s_runtimeDir.path()));
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void prepareApplication() {
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
  KwHost::setProblemReporter([](const QString& problem) {
    ADD_FAILURE() << "stand-in host: " << problem.toStdString();
  });
  KwHost::setDialogDriver([](CKwDialog& dialog) {
    ADD_FAILURE() << "dialog \"" << dialog.windowTitle().toStdString()
                  << "\" opened while no test drives dialogs";
    dialog.reject();
  });
}

CapturedProblems::CapturedProblems()
    : m_previous(KwHost::setProblemReporter(
          [this](const QString& problem) { m_problems << problem; })) {}

CapturedProblems::~CapturedProblems() { KwHost::setProblemReporter(std::move(m_previous)); }

}  // namespace KurvelTest

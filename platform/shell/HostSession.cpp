/*
 * Sets up and tears down one host run in this order: transcript hooks, the document made active,
 * the built-in drawing and its labels, a flush listener, the loaded module, then the RTEXT command
 * built from the module's exported symbol. Members are built in declaration order, so if loading
 * the module throws, the hooks and document already built are destroyed and the previous kernel
 * listeners come back. Each command run ends with drawingChanged(), which labels new entities and
 * tells the change listeners.
 */
#include "HostSession.h"

#include "BuiltInDrawing.h"
#include "HostCommand.h"

#include "KwDocument.h"
#include "KwHost.h"
#include "KwServices.h"
#include "Transcript.h"
#include "KwStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <new>

// Each setter returns the listener it replaces, and the members keep those for the destructor to
// restore. The reporter is first swapped for nullptr, then set to one that forwards to the saved
// one.
HostSession::TranscriptHooks::TranscriptHooks(Transcript& transcript)
    : m_previousListener(KwHost::setMessageListener(
        [&transcript](const QString& text) { transcript.message(text); })),
      // The stand-in opens no help viewer; the line tells what a help viewer would show.
      m_previousHelpListener(KwHost::setHelpListener([&transcript](const KwHost::HelpCall& call) {
        transcript.line(QStringLiteral("Help: %1, topic %2").arg(call.file).arg(call.helpId));
      })),
      m_previousReporter(KwHost::setProblemReporter(nullptr)) {
  // Problems of the stand-in show on the command line, and still reach whoever watched before.
  KwHost::setProblemReporter([&transcript, previous = m_previousReporter](const QString& problem) {
    transcript.line(QStringLiteral("*** host: ") + problem);
    if (previous)
      previous(problem);
  });
}

HostSession::TranscriptHooks::~TranscriptHooks() {
  KwHost::setMessageListener(std::move(m_previousListener));
  KwHost::setHelpListener(std::move(m_previousHelpListener));
  KwHost::setProblemReporter(std::move(m_previousReporter));
}

HostSession::HostSession(const QString& modulePath, Transcript& transcript, QWidget* mainWidget)
    : m_hooks(transcript),
      m_document(std::make_unique<KwDocument>(mainWidget)),
      m_modulePath(modulePath) {
  KwHost::setActiveDocument(m_document.get());
  BuiltInDrawing::build(database(), m_labels);
  // The token is kept so that the destructor can remove this listener, which captures this.
  m_flushToken = database().addFlushListener([this] { drawingChanged(); });
  withModule("loaded", [this] {
    m_module = OdLoadedModule::load(QFile::encodeName(m_modulePath).toStdString());
  });
  registerHostCommands();
}

HostSession::~HostSession() {
  try {
    // Errors from stopping the module are swallowed because a destructor must not throw; removing
    // the listener and clearing the active document still happen.
    unloadModule();
  } catch (const OdError&) {
    // who needs to know called unloadModule() before
  }
  database().removeFlushListener(m_flushToken);
  KwHost::setActiveDocument(nullptr);
}

template <class Step> void HostSession::withModule(const char* doing, Step step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    throw OdError(eLoadFailed, QStringLiteral("module %1 ran out of memory while it %2")
                                   .arg(m_modulePath, QLatin1String(doing))
                                   .toStdString());
  }
}

void HostSession::unloadModule() {
  // The command is removed from the stack before the module is unloaded, because its body points
  // into the module.
  if (OdEdCommandStackPtr stack = odedRegCmds(); stack && m_rtext)
    stack->removeCmd(static_cast<OdEdCommand*>(m_rtext.get()));
  m_rtext = nullptr;
  // Gone from the session even when it fails to stop, so that it is told once.
  if (const std::unique_ptr<OdLoadedModule> module = std::move(m_module))
    withModule("stopped", [&module] { module->unload(); });
}

QString HostSession::defaultModulePath() {
  return QDir(QCoreApplication::applicationDirPath())
      .absoluteFilePath(QStringLiteral("libKurvel.so"));
}

KwDatabase& HostSession::database() const {
  return m_document->database();
}

void HostSession::registerHostCommands() {
  // The module exports CmdRText without registering it: the host gives it a command name.
  auto body = reinterpret_cast<HostCommand::Body>(m_module->symbol("_Z8CmdRTextv"));
  OdEdCommandStackPtr stack = odedRegCmds();
  if (!body || !stack)
    return;
  OdSmartPtr<HostCommand> command = HostCommand::create(L"_RTEXT", L"RTEXT", body);
  stack->addCommand(command.get());
  m_rtext = command;
}

void HostSession::drawingChanged() {
  m_labels.refresh(database());
  for (const auto& listener : m_changeListeners)
    listener();
}

void HostSession::addChangeListener(std::function<void()> listener) {
  m_changeListeners.push_back(std::move(listener));
}

QStringList HostSession::commandNames() const {
  QStringList names;
  if (OdEdCommandStackPtr stack = odedRegCmds())
    for (const OdEdCommandPtr& command : stack->commands())
      names << QString::fromStdWString(command->localName().str());
  return names;
}

bool HostSession::hasCommand(const QString& name) const {
  OdEdCommandStackPtr stack = odedRegCmds();
  return stack && !stack->lookupCmd(OdString(name.toStdWString())).isNull();
}

HostSession::Outcome HostSession::runCommand(const QString& name) {
  Outcome outcome;
  try {
    // A command the kernel does not run yields no status and counts as kKwError.
    outcome.status = KwHost::runCommand(name).value_or(kKwError);
  } catch (const std::exception& error) {
    outcome.status = kKwError;
    outcome.error = QString::fromUtf8(error.what());
  } catch (...) {
    outcome.status = kKwError;
  }
  OdEdCommandPtr command =
      odedRegCmds() ? odedRegCmds()->lookupCmd(OdString(name.toStdWString())) : OdEdCommandPtr();
  // The host command's own message is used only when nothing was caught here, so an exception that
  // escaped the kernel takes precedence.
  if (auto* hostCommand = dynamic_cast<HostCommand*>(command.get());
      hostCommand && outcome.error.isEmpty())
    outcome.error = hostCommand->lastError();
  // Not every command flushes the graphics; the view shows what it left all the same.
  drawingChanged();
  return outcome;
}

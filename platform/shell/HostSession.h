#pragma once

#include "EntityLabels.h"

#include "KwHost.h"
#include "KwServices.h"
#include "ModuleLoader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class KwDocument;
class KwDatabase;
class QWidget;
class Transcript;

// One run of the host: the drawing open as the active document, the module loaded the way the
// host loads it, with the host's own RTEXT command around the module's exported CmdRText, and
// the command line's transcript, which gets every message the commands print.
class HostSession {
public:
  // Throws OdError with a one-line description that names the module when it cannot be loaded,
  // running out of memory included.
  HostSession(const QString& modulePath, Transcript& transcript, QWidget* mainWidget = nullptr);
  ~HostSession();  // unloadModule() unless done
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  static QString defaultModulePath();  // libKurvel.so beside the program

  // Stops and unloads the module; throws as the constructor does when the module fails to stop.
  void unloadModule();

  KwDocument& document() const { return *m_document; }
  KwDatabase& database() const;
  EntityLabels& labels() { return m_labels; }
  // Names the entities that appeared since the last call, then tells every listener.
  void drawingChanged();
  void addChangeListener(std::function<void()> listener);

  QStringList commandNames() const;  // local names of the registered commands
  bool hasCommand(const QString& name) const;

  struct Outcome {
    int status = 0;
    QString error;  // what a failing host command met
  };
  // Runs a registered command on the active document. Nothing thrown passes.
  Outcome runCommand(const QString& name);

private:
  // Routes the kernel's messages, help calls and problems to the transcript while the session
  // lives, also when its construction fails half-way.
  class TranscriptHooks {
  public:
    explicit TranscriptHooks(Transcript& transcript);
    ~TranscriptHooks();
    TranscriptHooks(const TranscriptHooks&) = delete;
    TranscriptHooks& operator=(const TranscriptHooks&) = delete;

  private:
    KwHost::MessageListener m_previousListener;
    KwHost::HelpListener m_previousHelpListener;
    KwHost::ProblemReporter m_previousReporter;
  };

  void registerHostCommands();
  // Runs a step of the loader, which lets a std::bad_alloc pass as it is.
  template <class Step> void withModule(const char* doing, Step step);

  TranscriptHooks m_hooks;
  std::unique_ptr<KwDocument> m_document;
  EntityLabels m_labels;
  QString m_modulePath;
  std::unique_ptr<OdLoadedModule> m_module;
  OdRxObjectPtr m_rtext;  // the host's command, while it is registered
  int m_flushToken = -1;
  std::vector<std::function<void()>> m_changeListeners;
};

/*
 * Runs a parsed script against a HostSession. First every command name is checked; then each
 * command runs with a ScriptInput installed as the host's input source, a dialog driver and a
 * problem reporter, all put back once it ends. Requests take the command's answers in order
 * through ScriptInput::answer, and each shown dialog takes actions from a shared queue in
 * driveDialog. Every step calls stepTo, which restarts a repeating timer: the first timeout fails
 * the run and closes waiting windows, and a second ends the process. fail keeps only the first
 * error, and after it every further request is cancelled so the command winds down.
 */
#include "ScriptRunner.h"

#include "HostSession.h"
#include "Keywords.h"
#include "Transcript.h"
#include "DialogRobot.h"

#include "CKwDialog.h"
#include "KwDialogDriver.h"
#include "KwHost.h"
#include "KwInputSource.h"
#include "KwStatus.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

QString requestName(KwHost::RequestKind kind) {
  // A keyword request gets its own wording here; every other kind goes through kindName.
  return kind == KwHost::RequestKind::Keyword ? QStringLiteral("a keyword")
                                              : QStringLiteral("a ") + KwHost::kindName(kind);
}

KwHost::RequestKind kindAnswered(ScriptAnswer::Kind kind) {
  using Kind = ScriptAnswer::Kind;
  switch (kind) {
  case Kind::Keyword: return KwHost::RequestKind::Keyword;
  case Kind::Real: return KwHost::RequestKind::Real;
  case Kind::Angle: return KwHost::RequestKind::Angle;
  case Kind::File:
  case Kind::FileCancel: return KwHost::RequestKind::File;
  // Pick, Cancel and Enter all land here; Cancel and Enter are never compared, because
  // answersAnyRequest is checked first.
  default: return KwHost::RequestKind::Pick;
  }
}

// A cancel and an Enter answer any request; every other answer only its own kind.
bool answersAnyRequest(ScriptAnswer::Kind kind) {
  return kind == ScriptAnswer::Kind::Cancel || kind == ScriptAnswer::Kind::Enter;
}

// Answers the host's requests from one command's lines of the script.
class ScriptInput : public KwHost::InputSource {
public:
  ScriptInput(const ScriptCommand& command, ScriptRunner& runner, HostSession& session,
              Transcript& transcript)
      : m_command(command), m_runner(runner), m_session(session), m_transcript(transcript) {}

  // The number of answers handed out, including one that did not match; reportUnused uses it to
  // find answers never asked for.
  std::size_t used() const { return m_next; }

  KwHost::Answer answer(const KwHost::Request& request) override {
    // After a failure, or once the written answers run out, every request is cancelled but still
    // shown in the transcript, so the command ends as if the user had cancelled.
    if (m_runner.failed() || m_next >= m_command.answers.size()) {
      m_transcript.answered(request.prompt, QStringLiteral("*Cancel*"));
      return KwHost::Answer::cancel();
    }
    const ScriptAnswer& given = m_command.answers[m_next++];
    // Called before the check so the time limit restarts and a timeout or failure names this
    // answer's line.
    m_runner.stepTo(given.line);
    const QString problem = mismatch(given, request);
    if (!problem.isEmpty()) {
      m_transcript.answered(request.prompt, given.echo());
      m_runner.fail(given.line, problem);
      return KwHost::Answer::cancel();
    }
    const KwHost::Answer answer = convert(given, request);
    // A keyword shows as the command line shows it: the keyword that the typed word names.
    m_transcript.answered(request.prompt,
                          given.kind == ScriptAnswer::Kind::Keyword ? answer.text : given.echo());
    return answer;
  }

private:
  QString mismatch(const ScriptAnswer& given, const KwHost::Request& request) const {
    if (!answersAnyRequest(given.kind) && kindAnswered(given.kind) != request.kind)
      return QStringLiteral("this answers %1 request, but %2 asks for %3: \"%4\"")
          .arg(requestName(kindAnswered(given.kind)), m_command.name, requestName(request.kind),
               Transcript::promptLine(request.prompt).trimmed());
    if (given.kind == ScriptAnswer::Kind::File) {
      const QFileInfo file(given.text);
      // Existence is checked when the request comes, so a file written by an earlier command of
      // the same run counts.
      if (!file.exists())
        return QStringLiteral("there is no file \"%1\"").arg(given.text);
      // An open-file dialog opens a directory instead of taking it, and would wait for more.
      if (file.isDir())
        return QStringLiteral("\"%1\" is a directory, not a file").arg(given.text);
    }
    // Only a pick carries labels; a label whose lookup gives a null id is reported by name.
    for (const QString& label : given.labels)
      if (m_session.labels().idOf(label).isNull())
        return QStringLiteral("no entity is labelled \"%1\"").arg(label);
    return QString();
  }

  KwHost::Answer convert(const ScriptAnswer& given, const KwHost::Request& request) const {
    using Kind = ScriptAnswer::Kind;
    switch (given.kind) {
    case Kind::Pick: {
      std::vector<OdDbObjectId> ids;
      for (const QString& label : given.labels)
        ids.push_back(m_session.labels().idOf(label));
      return KwHost::Answer::picks(ids);
    }
    case Kind::Enter: return KwHost::Answer::empty();
    case Kind::Keyword: return KwHost::Answer::keyword(keywordOf(given.text, request.keywords));
    case Kind::Real: return KwHost::Answer::real(given.number);
    // Scripts give degrees and the host takes radians: 90 becomes about 1.5708.
    case Kind::Angle: return KwHost::Answer::angle(given.number * M_PI / 180.0);
    case Kind::File: return KwHost::Answer::file(given.text);
    case Kind::Cancel:
    case Kind::FileCancel: break;
    }
    return KwHost::Answer::cancel();
  }

  const ScriptCommand& m_command;
  ScriptRunner& m_runner;
  HostSession& m_session;
  Transcript& m_transcript;
  std::size_t m_next = 0;
};

// Closes every window that the one from windowOnTop() gives, one after another; a window that
// stays open is not tried again.
template <class WindowOnTop> void closeAll(WindowOnTop windowOnTop) {
  QSet<QWidget*> tried;
  // The tried set ends the loop when a window refuses to close and stays on top; without it the
  // same window would be given again forever.
  for (QWidget* window = windowOnTop(); window && !tried.contains(window); window = windowOnTop()) {
    tried.insert(window);
    // reject() gives a dialog a rejected result, as its Cancel button would.
    if (auto* dialog = qobject_cast<QDialog*>(window))
      dialog->reject();
    else
      window->close();
  }
}

// Gives up on what the run waits for as a user would: closes the open popup, then rejects each
// modal dialog from the top down, so the command goes on as after a cancel.
void closeWaitingWindows() {
  // Popups are closed before modal dialogs.
  closeAll(&QApplication::activePopupWidget);
  closeAll(&QApplication::activeModalWidget);
}

// Puts the host's previous input source back when the command is done.
class InstalledInput {
public:
  // Saves the current source before installing the new one, so nested runs restore in reverse
  // order.
  explicit InstalledInput(KwHost::InputSource* source) : m_previous(KwHost::inputSource()) {
    KwHost::setInputSource(source);
  }
  ~InstalledInput() { KwHost::setInputSource(m_previous); }
  // Copying is deleted so the previous source is put back exactly once.
  InstalledInput(const InstalledInput&) = delete;
  InstalledInput& operator=(const InstalledInput&) = delete;

private:
  KwHost::InputSource* m_previous;
};

}  // namespace

ScriptRunner::ScriptRunner(HostSession& session, Transcript& transcript, QString scriptName,
                           double timeLimitSeconds)
    : m_session(session),
      m_transcript(transcript),
      m_scriptName(std::move(scriptName)),
      m_timeLimitSeconds(timeLimitSeconds) {
  // A QTimer repeats by default, so a limit that passes with no step fires again a whole interval
  // later. The interval is at least 1 ms: 0.0004 s rounds to 0 and is raised to 1.
  m_timeLimit.setInterval(qMax(1, qRound(timeLimitSeconds * 1000.0)));
  // The timer is the connection's context, so the lambda is disconnected when the timer, and with
  // it the runner, is destroyed.
  QObject::connect(&m_timeLimit, &QTimer::timeout, &m_timeLimit, [this] { timeLimitReached(); });
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::fail(int line, const QString& message) {
  // For example "demo.kws:12: there is no file \"a.dwg\"".
  const QString located = QStringLiteral("%1:%2: %3").arg(m_scriptName).arg(line).arg(message);
  m_transcript.line(QStringLiteral("*** ") + located);
  if (m_error.isEmpty())
    m_error = located;
}

void ScriptRunner::stepTo(int line) {
  m_contextLine = line;
  if (failed())
    return;  // a failed run only winds down; the time limit still counts from the last step
  // start() on a running timer restarts it, so the limit always counts from the newest step.
  m_timedOut = false;
  m_timeLimit.start();
}

// The first time, the run fails at the last line it reached and every window that waits is closed;
// a run that is still not over a whole time limit later waits on something no window shows, and
// the process stops.
void ScriptRunner::timeLimitReached() {
  // Only reached when nothing stepped in a whole interval after the first timeout, since a failed
  // run no longer restarts the timer.
  if (m_timedOut) {
    m_transcript.line(QStringLiteral("*** the run did not end when its windows were closed"));
    std::fprintf(stderr, "kurvel-host: %s\n", qUtf8Printable(m_error));
    // std::_Exit flushes nothing and runs no destructors or exit handlers, so all streams are
    // flushed by hand first.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  m_timedOut = true;
  // The top modal window, if any, is named in the error so the transcript shows what the run was
  // stuck on.
  const QWidget* waiting = QApplication::activeModalWidget();
  const QString what = waiting ? QStringLiteral("the window \"%1\"").arg(waiting->windowTitle())
                               : QStringLiteral("what the command waits for");
  fail(m_contextLine, QStringLiteral("no answer within %1 s to %2; the run ends here "
                                     "(--timeout sets the limit)")
                          .arg(QLocale::c().toString(m_timeLimitSeconds, 'g', 6), what));
  closeWaitingWindows();
}

bool ScriptRunner::run(const Script& script) {
  // An unknown name fails before any command runs, so the drawing is left untouched.
  if (!checkCommands(script))
    return false;
  for (const ScriptCommand& command : script.commands) {
    runCommand(command);
    if (failed())
      break;
  }
  // Stopping the timer keeps a timeout from firing once the run is over.
  m_timeLimit.stop();
  return !failed();
}

bool ScriptRunner::checkCommands(const Script& script) {
  for (const ScriptCommand& command : script.commands) {
    if (!m_session.hasCommand(command.name)) {
      // Set directly rather than through fail, so this error gets no transcript line.
      m_error = QStringLiteral("%1:%2: unknown command \"%3\"; this host knows %4")
                    .arg(m_scriptName)
                    .arg(command.line)
                    .arg(command.name, m_session.commandNames().join(QStringLiteral(", ")));
      return false;
    }
  }
  return true;
}

void ScriptRunner::runCommand(const ScriptCommand& command) {
  m_transcript.line(QStringLiteral("Command: ") + command.name);
  stepTo(command.line);
  // One queue serves every dialog this command opens: each takes actions from the front until it
  // closes, and the rest wait for the next dialog.
  m_dialogActions.assign(command.dialogActions.begin(), command.dialogActions.end());
  ScriptInput input(command, *this, m_session, m_transcript);
  // The input source and the dialog driver stay in place for the whole runCommand call; their
  // destructors put the previous ones back.
  const InstalledInput installed(&input);
  const KwHost::ScopedDialogDriver driver([this](CKwDialog& dialog) { driveDialog(dialog); });
  const KwHost::ProblemReporter previous =
      KwHost::setProblemReporter([this](const QString& problem) { fail(m_contextLine, problem); });
  const HostSession::Outcome outcome = m_session.runCommand(command.name);
  KwHost::setProblemReporter(previous);
  // A status failure is recorded even when an earlier failure already cancelled the command; it
  // then only adds to the transcript.
  if (outcome.status != kKwNormal) {
    QString message = QStringLiteral("%1 failed (status %2)").arg(command.name).arg(outcome.status);
    if (!outcome.error.isEmpty())
      message += QStringLiteral(": ") + outcome.error;
    fail(command.line, message);
  }
  reportUnused(command, input.used());
}

void ScriptRunner::reportUnused(const ScriptCommand& command, std::size_t answersUsed) {
  if (failed())
    return;  // what a failed command left unused says nothing more
  // Only the first unused answer is named; both this and the unused-action failure can go to the
  // transcript.
  if (answersUsed < command.answers.size())
    fail(command.answers[answersUsed].line,
         QStringLiteral("%1 ended before it asked for this answer").arg(command.name));
  if (!m_dialogActions.empty())
    fail(m_dialogActions.front().line,
         QStringLiteral("no dialog of %1 was open for this action").arg(command.name));
}

void ScriptRunner::driveDialog(CKwDialog& dialog) {
  const QString title = dialog.windowTitle();
  m_transcript.line(QStringLiteral("  [%1] shown").arg(title));
  // The time limit restarts when the dialog appears, counted from the line reached last.
  stepTo(m_contextLine);
  DialogRobot robot(dialog);
  // The loop ends as soon as an action hides the dialog, leaving later actions for a later dialog
  // of the same command.
  while (!m_dialogActions.empty() && dialog.isVisible() && !failed()) {
    // Copied before pop_front, which would destroy the front element a reference points to.
    const DialogAction action = m_dialogActions.front();
    m_dialogActions.pop_front();
    stepTo(action.line);
    m_transcript.line(QStringLiteral("  [%1] %2").arg(title, action.echo()));
    const QString problem = robot.perform(action);
    if (!problem.isEmpty())
      fail(action.line, problem);
  }
  if (dialog.isVisible()) {
    if (!failed())
      fail(m_contextLine, QStringLiteral("the dialog \"%1\" is still open after the script's "
                                         "actions; end it with dialog ok, cancel, escape or close")
                              .arg(title));
    // A dialog left open is rejected so the command can go on; the failure is only added when the
    // run had not already failed.
    dialog.reject();
  }
  m_transcript.line(QStringLiteral("  [%1] closed %2")
                        .arg(title, dialog.result() == QDialog::Accepted
                                        ? QStringLiteral("with OK")
                                        : QStringLiteral("without OK")));
}

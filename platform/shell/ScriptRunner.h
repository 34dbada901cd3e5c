#pragma once

#include "Script.h"

#include <QString>
#include <QTimer>

#include <deque>

class CKwDialog;
class HostSession;
class Transcript;

// Runs a script's commands one after another on the session's drawing. Each command's requests
// take the answers written below it, in order, and each dialog it opens takes its dialog actions
// once it is shown. The first thing that does not go as written ends the run, and so does a wait
// longer than the time limit for something that the script does not answer.
class ScriptRunner {
public:
  ScriptRunner(HostSession& session, Transcript& transcript, QString scriptName,
               double timeLimitSeconds);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  bool run(const Script& script);
  // "FILE:LINE: what went wrong"; empty while nothing did.
  const QString& error() const { return m_error; }

  // Records the first failure; later ones only add to the transcript.
  void fail(int line, const QString& message);
  bool failed() const { return !m_error.isEmpty(); }
  // The script has got as far as that line; the time limit starts again from here.
  void stepTo(int line);

private:
  bool checkCommands(const Script& script);
  void runCommand(const ScriptCommand& command);
  void driveDialog(CKwDialog& dialog);
  void reportUnused(const ScriptCommand& command, std::size_t answersUsed);
  void timeLimitReached();

  HostSession& m_session;
  Transcript& m_transcript;
  QString m_scriptName;
  QString m_error;
  int m_contextLine = 0;
  std::deque<DialogAction> m_dialogActions;
  double m_timeLimitSeconds;
  QTimer m_timeLimit;
  bool m_timedOut = false;  // since the last step
};

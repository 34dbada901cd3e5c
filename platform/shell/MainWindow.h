#pragma once

#include "KwInputSource.h"

#include <QEventLoop>
#include <QMainWindow>

#include <optional>

class CommandLine;
class DrawingView;
class HostSession;
class Transcript;

// The host's window: the drawing above, the command line below. Typed command names run; while a
// command asks for something, the command line and clicks in the drawing answer it.
class MainWindow : public QMainWindow, public KwHost::InputSource {
  Q_OBJECT
public:
  MainWindow();
  ~MainWindow() override;

  // Shows the session's drawing and answers its requests from now on.
  void attach(HostSession& session, Transcript& transcript);
  DrawingView* view() const { return m_view; }
  CommandLine* commandLine() const { return m_commandLine; }
  bool isAsking() const { return m_request.has_value(); }  // a command waits for the user
  void setVisible(bool visible) override;

  KwHost::Answer answer(const KwHost::Request& request) override;
  bool answersFileDialogs() const override { return false; }  // the user works them

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void openWithinScreen();
  QRect editedArea() const;
  void onSubmitted(const QString& text);
  void onCancelled();
  void onEntityClicked(const OdDbObjectId& id);
  void runCommand(const QString& name);
  void answerFromText(const QString& text);
  void finishRequest(const KwHost::Answer& answer, const QString& echo);

  HostSession* m_session = nullptr;
  Transcript* m_transcript = nullptr;
  DrawingView* m_view = nullptr;
  CommandLine* m_commandLine = nullptr;
  QString m_lastCommand;
  bool m_running = false;
  bool m_closeWhenDone = false;
  bool m_opened = false;
  // The request being asked, its answer once given and the loop that waits for it.
  std::optional<KwHost::Request> m_request;
  std::optional<KwHost::Answer> m_answer;
  QEventLoop* m_waiting = nullptr;
};

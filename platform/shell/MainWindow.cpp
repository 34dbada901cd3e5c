#include "MainWindow.h"

#include "CommandLine.h"
#include "DrawingView.h"
#include "HostSession.h"
#include "Keywords.h"
#include "Transcript.h"

#include "KwDocument.h"
#include "KwServices.h"
#include "KwStatus.h"

#include <QCloseEvent>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

#include <cmath>

namespace {

const QSize kPreferredSize(1100, 720);

}  // namespace

MainWindow::MainWindow() {
  setObjectName(QStringLiteral("kurvelHostWindow"));
  setWindowTitle(QStringLiteral("kurvel-host"));
  resize(kPreferredSize);
}

MainWindow::~MainWindow() {
  if (KwHost::inputSource() == this)
    KwHost::setInputSource(nullptr);
  if (m_session)
    KwHost::setEditedAreaProvider(nullptr);
}

void MainWindow::setVisible(bool visible) {
  // Before the first show lays out the drawing, which the view then fits.
  if (visible && !m_opened) {
    m_opened = true;
    openWithinScreen();
  }
  QMainWindow::setVisible(visible);
}

// At its preferred size where the screen has room, else as large as the screen's free area, and
// wholly on it, so that the command line below the drawing can be reached.
void MainWindow::openWithinScreen() {
  create();  // the frame's size, where the window system tells it before the window is shown
  const QRect available = screen()->availableGeometry();
  const QSize frame = frameGeometry().size() - size();
  resize(kPreferredSize.boundedTo(available.size() - frame));
  if (!available.contains(frameGeometry()))
    move(available.topLeft());
}

// What the running command was given, as the drawing shows it: the dialog that edits it leaves as
// much of it in sight as it can.
QRect MainWindow::editedArea() const {
  const std::vector<OdDbObjectId>& picked = m_session->document().selectionStats().lastPicked;
  return m_view->onScreen(m_view->scene().editedArea(picked));
}

void MainWindow::attach(HostSession& session, Transcript& transcript) {
  m_session = &session;
  m_transcript = &transcript;
  m_view = new DrawingView(session);
  m_commandLine = new CommandLine;
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(m_view);
  split->addWidget(m_commandLine);
  split->setStretchFactor(0, 1);
  split->setSizes({560, 160});
  setCentralWidget(split);
  statusBar()->showMessage(QStringLiteral(
      "Type CURVEDTEXT or RTEXT. Pick by clicking or by label (ARC1). Wheel zooms, middle "
      "button pans, its double click shows everything. Escape cancels."));
  transcript.setListener([this](const QString& line) { m_commandLine->appendHistory(line); });
  session.addChangeListener([this] { m_view->refresh(); });
  connect(m_commandLine, &CommandLine::submitted, this, &MainWindow::onSubmitted);
  connect(m_commandLine, &CommandLine::cancelled, this, &MainWindow::onCancelled);
  connect(m_view, &DrawingView::entityClicked, this, &MainWindow::onEntityClicked);
  KwHost::setInputSource(this);
  KwHost::setEditedAreaProvider([this] { return editedArea(); });
}

void MainWindow::onSubmitted(const QString& text) {
  if (m_request) {
    answerFromText(text);
    return;
  }
  if (m_running)
    return;
  const QString name = text.isEmpty() ? m_lastCommand : text.toUpper();  // Enter repeats
  if (name.isEmpty())
    return;
  if (!m_session->hasCommand(name)) {
    m_transcript->line(QStringLiteral("Command: %1").arg(text));
    m_transcript->line(QStringLiteral("Unknown command \"%1\". Known: %2.")
                           .arg(name, m_session->commandNames().join(QStringLiteral(", "))));
    return;
  }
  runCommand(name);
}

void MainWindow::runCommand(const QString& name) {
  m_lastCommand = name;
  m_running = true;
  m_transcript->line(QStringLiteral("Command: %1").arg(name));
  const HostSession::Outcome outcome = m_session->runCommand(name);
  if (outcome.status != kKwNormal)
    m_transcript->line(
        QStringLiteral("%1 failed (status %2)%3")
            .arg(name)
            .arg(outcome.status)
            .arg(outcome.error.isEmpty() ? QString() : QStringLiteral(": ") + outcome.error));
  m_running = false;
  m_commandLine->setPrompt(QString());
  if (m_closeWhenDone)
    close();
}

void MainWindow::onCancelled() {
  if (m_request)
    finishRequest(KwHost::Answer::cancel(), QStringLiteral("*Cancel*"));
}

void MainWindow::onEntityClicked(const OdDbObjectId& id) {
  if (!m_request || m_request->kind != KwHost::RequestKind::Pick || id.isNull())
    return;
  finishRequest(KwHost::Answer::picks({id}), m_session->labels().labelOf(id));
}

void MainWindow::answerFromText(const QString& text) {
  using Kind = KwHost::RequestKind;
  if (text.isEmpty()) {
    finishRequest(KwHost::Answer::empty(), QString());
    return;
  }
  switch (m_request->kind) {
  case Kind::Pick: {
    std::vector<OdDbObjectId> ids;
    for (const QString& label : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const OdDbObjectId id = m_session->labels().idOf(label);
      if (id.isNull() || id.isErased()) {
        m_transcript->line(QStringLiteral("No entity is labelled \"%1\".").arg(label));
        return;
      }
      ids.push_back(id);
    }
    finishRequest(KwHost::Answer::picks(ids), text.toUpper());
    return;
  }
  case Kind::Keyword: {
    const QString keyword = keywordOf(text, m_request->keywords);
    finishRequest(KwHost::Answer::keyword(keyword), keyword);
    return;
  }
  case Kind::Real:
  case Kind::Angle: {
    bool isNumber = false;
    const double value = QLocale::c().toDouble(text, &isNumber);
    if (!isNumber) {
      m_transcript->line(QStringLiteral("Requires a number."));
      return;
    }
    // Angles are typed in degrees, as on any CAD command line; the host hands out radians.
    finishRequest(m_request->kind == Kind::Real ? KwHost::Answer::real(value)
                                                : KwHost::Answer::angle(value * M_PI / 180.0),
                  text);
    return;
  }
  case Kind::File: finishRequest(KwHost::Answer::file(text), text); return;
  }
}

void MainWindow::finishRequest(const KwHost::Answer& answer, const QString& echo) {
  m_transcript->answered(m_request->prompt, echo);
  m_answer = answer;
  if (m_waiting)
    m_waiting->quit();
}

KwHost::Answer MainWindow::answer(const KwHost::Request& request) {
  if (m_closeWhenDone)
    return KwHost::Answer::cancel();
  m_request = request;
  m_answer.reset();
  m_commandLine->setPrompt(Transcript::promptLine(request.prompt));
  m_view->setPicking(request.kind == KwHost::RequestKind::Pick);
  QEventLoop waiting;
  m_waiting = &waiting;
  waiting.exec();  // left when the answer comes, or when the application quits
  m_waiting = nullptr;
  if (!m_answer)
    m_answer = KwHost::Answer::cancel();
  m_view->setPicking(false);
  m_request.reset();
  m_commandLine->setPrompt(QString());
  return *m_answer;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!m_running) {
    event->accept();
    return;
  }
  // A command is waiting for the user: cancel it, and close once it has ended.
  m_closeWhenDone = true;
  event->ignore();
  if (m_request)
    finishRequest(KwHost::Answer::cancel(), QStringLiteral("*Cancel*"));
}

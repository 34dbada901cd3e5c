/*
 * Builds the answers an input source gives to host requests and keeps the installed source in one
 * global pointer that ask consults. ScriptedInput queues answers and hands out one per request in
 * order, recording every request it sees, so a script can drive a command's prompts and read back
 * what was asked. A scripted answer that does not fit its request, or names a file that does not
 * exist, is reported and turned into a cancel.
 */
#include "KwInputSource.h"

#include "KwHost.h"
#include "KwHostInternal.h"

#include <QFileInfo>

namespace KwHost {

namespace {
InputSource* g_source = nullptr;

Answer valueOf(RequestKind kind) {
  Answer answer;
  answer.status = Answer::Status::Value;
  answer.kind = kind;
  return answer;
}
}  // namespace

QString kindName(RequestKind kind) {
  switch (kind) {
  case RequestKind::Pick: return QStringLiteral("pick");
  case RequestKind::Keyword: return QStringLiteral("keyword");
  case RequestKind::Real: return QStringLiteral("real");
  case RequestKind::Angle: return QStringLiteral("angle");
  case RequestKind::File: return QStringLiteral("file");
  }
  return QString();
}

Answer Answer::picks(std::vector<OdDbObjectId> ids) {
  Answer answer = valueOf(RequestKind::Pick);
  answer.ids = std::move(ids);
  return answer;
}

Answer Answer::keyword(const QString& text) {
  Answer answer = valueOf(RequestKind::Keyword);
  answer.text = text;
  return answer;
}

Answer Answer::real(double value) {
  Answer answer = valueOf(RequestKind::Real);
  answer.number = value;
  return answer;
}

Answer Answer::angle(double radians) {
  Answer answer = valueOf(RequestKind::Angle);
  answer.number = radians;
  return answer;
}

Answer Answer::file(const QString& path) {
  Answer answer = valueOf(RequestKind::File);
  answer.text = path;
  return answer;
}

Answer Answer::empty() {
  Answer answer;
  answer.status = Status::Empty;
  return answer;
}

// Cancel is simply a default-constructed Answer, so an Answer left unset reads as cancelled.
Answer Answer::cancel() { return Answer(); }

InputSource::~InputSource() = default;

ScriptedInput& ScriptedInput::pick(const OdDbObjectId& id) { return add(Answer::picks({id})); }
ScriptedInput& ScriptedInput::pick(std::vector<OdDbObjectId> ids) {
  return add(Answer::picks(std::move(ids)));
}
ScriptedInput& ScriptedInput::keyword(const QString& text) { return add(Answer::keyword(text)); }
ScriptedInput& ScriptedInput::real(double value) { return add(Answer::real(value)); }
ScriptedInput& ScriptedInput::angle(double radians) { return add(Answer::angle(radians)); }
ScriptedInput& ScriptedInput::file(const QString& path) { return add(Answer::file(path)); }
ScriptedInput& ScriptedInput::enter() { return add(Answer::empty()); }
ScriptedInput& ScriptedInput::cancel() { return add(Answer::cancel()); }

ScriptedInput& ScriptedInput::add(Answer answer) {
  m_answers.push_back(std::move(answer));
  return *this;
}

Answer ScriptedInput::answer(const Request& request) {
  // Every request is recorded, including those past the end of the script, so prompts() shows all
  // that was asked.
  m_requests.push_back(request);
  if (m_answers.empty()) {
    // Running out of answers cancels, and is counted in m_requestsPastEnd rather than reported.
    ++m_requestsPastEnd;
    return Answer::cancel();
  }
  Answer next = std::move(m_answers.front());
  m_answers.pop_front();
  // A mismatched answer is still consumed, so later answers stay paired with later requests.
  if (!next.fits(request.kind)) {
    reportProblem(QStringLiteral("script gave a %1 answer to the %2 request \"%3\"")
                      .arg(kindName(next.kind), kindName(request.kind), request.prompt));
    return Answer::cancel();
  }
  // A scripted file must exist when it is asked for, checked here rather than when the script is
  // built.
  if (next.status == Answer::Status::Value && next.kind == RequestKind::File &&
      !QFileInfo::exists(next.text)) {
    reportProblem(QStringLiteral("scripted file \"%1\" does not exist").arg(next.text));
    return Answer::cancel();
  }
  return next;
}

QStringList ScriptedInput::prompts() const {
  QStringList prompts;
  for (const Request& request : m_requests)
    prompts << request.prompt;
  return prompts;
}

void ScriptedInput::clear() {
  m_answers.clear();
  m_requests.clear();
  m_requestsPastEnd = 0;
}

void setInputSource(InputSource* source) {
  // The source is pointed to, not owned; installing one that answers file dialogs also sets up the
  // file dialog answerer.
  g_source = source;
  if (source && source->answersFileDialogs())
    KwHostInternal::ensureFileDialogAnswerer();
}

InputSource* inputSource() { return g_source; }

Answer ask(const Request& request) {
  // With no source installed every request is cancelled.
  return g_source ? g_source->answer(request) : Answer::cancel();
}

}  // namespace KwHost

#pragma once

#include "DbObjectId.h"
#include "KwExport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <optional>
#include <vector>

// Everything that the host asks the user goes through one input source: entity picks, keyword
// answers, reals, angles and the file chosen in an open-file dialog.
namespace KwHost {

enum class RequestKind { Pick, Keyword, Real, Angle, File };
KW_API QString kindName(RequestKind kind);

// One thing the host asks.
struct Request {
  RequestKind kind = RequestKind::Pick;
  QString prompt;        // as shown; the title of an open-file dialog
  QStringList keywords;  // the keywords that applied to a keyword request
  std::optional<std::array<double, 3>> basePoint;  // of an angle request
};

// The user's answer. An empty answer (Enter) and a cancel fit any request.
struct Answer {
  enum class Status { Value, Empty, Cancel };

  static Answer picks(std::vector<OdDbObjectId> ids);
  static Answer keyword(const QString& text);
  static Answer real(double value);
  static Answer angle(double radians);
  static Answer file(const QString& path);
  static Answer empty();
  static Answer cancel();

  bool fits(RequestKind request) const { return status != Status::Value || kind == request; }

  Status status = Status::Cancel;
  RequestKind kind = RequestKind::Pick;  // of a value
  std::vector<OdDbObjectId> ids;
  QString text;
  double number = 0.0;
};

class KW_API InputSource {
public:
  virtual ~InputSource();
  // Must return; a source that has nothing to give answers with a cancel.
  virtual Answer answer(const Request& request) = 0;
  // Whether open-file dialogs are answered through answer(); otherwise the user works them.
  virtual bool answersFileDialogs() const { return true; }
};

// A queue of answers given in order. A request that finds the queue empty is cancelled; one that
// finds an answer of another kind takes it, is cancelled and reports a problem.
class KW_API ScriptedInput : public InputSource {
public:
  ScriptedInput& pick(const OdDbObjectId& id);
  ScriptedInput& pick(std::vector<OdDbObjectId> ids);
  ScriptedInput& keyword(const QString& text);
  ScriptedInput& real(double value);
  ScriptedInput& angle(double radians);
  ScriptedInput& file(const QString& path);  // must exist: a user can only choose what exists
  ScriptedInput& enter();
  ScriptedInput& cancel();
  ScriptedInput& add(Answer answer);

  Answer answer(const Request& request) override;

  const std::vector<Request>& requests() const { return m_requests; }  // in the order asked
  QStringList prompts() const;
  std::size_t remaining() const { return m_answers.size(); }
  std::size_t requestsPastEnd() const { return m_requestsPastEnd; }
  void clear();

private:
  std::deque<Answer> m_answers;
  std::vector<Request> m_requests;
  std::size_t m_requestsPastEnd = 0;
};

// The source is not owned. With none, every request is cancelled and open-file dialogs are left
// to the user. Installing a source that answers file dialogs makes the host answer every
// QFileDialog that the application shows, and keeps Qt from using native dialogs.
KW_API void setInputSource(InputSource* source);
KW_API InputSource* inputSource();
// Asks the installed source.
KW_API Answer ask(const Request& request);

}  // namespace KwHost

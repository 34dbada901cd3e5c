/*
 * Makes up a host document: a database plus an editor that answers entity selection and an input
 * object that answers system variable, keyword and number prompts. Both turn each prompt into a
 * KwHost::Request, send it to KwHost::ask and map the Answer's status to a kKw status code, so
 * whichever input source is installed answers the commands. Selection sets made here report
 * creation, filling, finishing and deletion into statistics shared with the document. A document
 * registers itself as open on construction and unregisters on destruction.
 */
#include "KwDocument.h"

#include "CKwEditor.h"
#include "CKwInput.h"
#include "KwHost.h"
#include "KwHostInternal.h"
#include "KwInputSource.h"
#include "KwStatus.h"
#include "OdFault.h"

#include <algorithm>
#include <string>

namespace {

// Sets made by CreateSelectionSet share the document's statistics; shared ownership keeps the
// statistics alive while any set lives, even past the document.
class SelectionSet : public CKwSelectionSet {
public:
  explicit SelectionSet(std::shared_ptr<KwSelectionStats> stats) : m_stats(std::move(stats)) {
    ++m_stats->created;
  }
  ~SelectionSet() override { ++m_stats->deleted; }

  int Count() const override { return static_cast<int>(m_ids.size()); }
  const OdDbObjectId& GetIdAt(int index) const override {
    // Any index out of range, negative ones included, gives the null id rather than failing.
    if (index < 0 || index >= Count())
      return OdDbObjectId::kNull;
    return m_ids[static_cast<std::size_t>(index)];
  }
  int FinishSelection() override {
    ++m_stats->finished;
    return kKwNormal;
  }

  void fill(const std::vector<OdDbObjectId>& ids) {
    // Appends, so repeated selections into one set accumulate, while lastPicked keeps only this
    // batch.
    m_ids.insert(m_ids.end(), ids.begin(), ids.end());
    ++m_stats->filled;
    m_stats->lastPicked = ids;
  }

private:
  std::shared_ptr<KwSelectionStats> m_stats;
  std::vector<OdDbObjectId> m_ids;
};

int statusOf(const KwHost::Answer& answer) {
  switch (answer.status) {
  case KwHost::Answer::Status::Value: return kKwNormal;
  case KwHost::Answer::Status::Empty: return kKwNone;
  case KwHost::Answer::Status::Cancel: return kKwCancel;
  }
  return kKwError;
}

class Editor : public CKwEditor {
public:
  explicit Editor(const KwDatabase& database) : m_database(database) {}

  CKwString PreparePrompt(const CKwString& prompt) override {
    QString shown = prompt.qstring();
    // Trailing whitespace is trimmed and a colon and one space end the prompt: "Select objects  "
    // becomes "Select objects: ", "Angle:" becomes "Angle: ", and an empty prompt becomes ": ".
    while (!shown.isEmpty() && shown.back().isSpace())
      shown.chop(1);
    if (!shown.endsWith(QLatin1Char(':')))
      shown += QLatin1Char(':');
    return CKwString(shown + QLatin1Char(' '));
  }

  int SelectEntities(int, CKwSelectionSet* set, int, const CKwString& prompt, CKwString&, void*,
                     void*, int, int, void*) override {
    odFaultPoint("CKwEditor::SelectEntities");
    auto* target = dynamic_cast<SelectionSet*>(set);
    // Only sets made by CreateSelectionSet can be filled; any other set gives an error.
    if (!target)
      return kKwError;
    KwHost::Request request;
    request.kind = KwHost::RequestKind::Pick;
    request.prompt = prompt.qstring();
    const KwHost::Answer answer = KwHost::ask(request);
    if (answer.status != KwHost::Answer::Status::Value)
      return statusOf(answer);
    target->fill(pickable(answer.ids));
    return kKwNormal;
  }

private:
  // A user can pick only what the drawing shows: live objects of this document's database.
  std::vector<OdDbObjectId> pickable(const std::vector<OdDbObjectId>& ids) const {
    std::vector<OdDbObjectId> picked;
    for (const OdDbObjectId& id : ids) {
      // Each rejected id is reported on its own and dropped; the rest keep their order.
      if (!id.isNull() && id.database() == &m_database && !id.isErased())
        picked.push_back(id);
      else
        KwHost::reportProblem(QStringLiteral("scripted pick of an object that cannot be picked"));
    }
    return picked;
  }

  const KwDatabase& m_database;
};

class Input : public CKwInput {
public:
  explicit Input(KwDatabase& database) : m_database(database) {}

  int GetSystemVariable(const wchar_t* name, void* record) override {
    odFaultPoint("CKwInput::GetSystemVariable");
    if (!name || !record)
      return kKwError;
    OdResBufPtr value;
    // Any OdError the lookup throws becomes an error status instead of leaving the call.
    try {
      value = m_database.getSysVar(OdString(name));
    } catch (const OdError&) {
      return kKwError;
    }
    return fill(*static_cast<CKwResultRecord*>(record), *value);
  }

  int SetKeywords(int, const wchar_t* keywords) override {
    // Splits on single spaces and drops the empty pieces, so "Yes  No" gives Yes and No.
    m_keywords = QString::fromWCharArray(keywords ? keywords : L"").split(QLatin1Char(' '));
    m_keywords.removeAll(QString());
    return kKwNormal;
  }

  int GetKeyword(const wchar_t* prompt, wchar_t* buffer, int capacity) override {
    odFaultPoint("CKwInput::GetKeyword");
    if (!buffer || capacity < 1)
      return kKwError;
    // Clearing first means the caller's buffer holds an empty string whenever no keyword comes
    // back.
    buffer[0] = L'\0';
    KwHost::Request request = requestOf(KwHost::RequestKind::Keyword, prompt);
    // Keywords from SetKeywords serve one request only: taking them here empties the list for the
    // next prompt.
    request.keywords = std::exchange(m_keywords, QStringList());
    const KwHost::Answer answer = KwHost::ask(request);
    if (answer.status == KwHost::Answer::Status::Value)
      copyCut(answer.text.toStdWString(), buffer, capacity);
    return statusOf(answer);
  }

  int GetReal(const wchar_t* prompt, double* value) override {
    odFaultPoint("CKwInput::GetReal");
    return askNumber(requestOf(KwHost::RequestKind::Real, prompt), value);
  }

  int GetAngle(const double* basePoint, const wchar_t* prompt, double* value) override {
    odFaultPoint("CKwInput::GetAngle");
    KwHost::Request request = requestOf(KwHost::RequestKind::Angle, prompt);
    if (basePoint)
      request.basePoint = std::array<double, 3>{basePoint[0], basePoint[1], basePoint[2]};
    return askNumber(request, value);
  }

private:
  static KwHost::Request requestOf(KwHost::RequestKind kind, const wchar_t* prompt) {
    KwHost::Request request;
    request.kind = kind;
    request.prompt = QString::fromWCharArray(prompt ? prompt : L"");
    return request;
  }

  static int askNumber(const KwHost::Request& request, double* value) {
    if (!value)
      return kKwError;
    const KwHost::Answer answer = KwHost::ask(request);
    // The output is written only for a value, so on Enter or Cancel it keeps whatever the caller
    // put there.
    if (answer.status == KwHost::Answer::Status::Value)
      *value = answer.number;
    return statusOf(answer);
  }

  static void copyCut(const std::wstring& text, wchar_t* buffer, int capacity) {
    // Leaves room for the terminator: capacity 4 and "Left" copy "Lef", and capacity 1 gives an
    // empty string.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = L'\0';
  }

  int fill(CKwResultRecord& record, const OdResBuf& value) {
    switch (value.restype()) {
    case OdResBuf::kRtDouble:
      record.type = CKwResultRecord::kReal;
      record.value.real = value.getDouble();
      return kKwNormal;
    case OdResBuf::kRtString:
      // The record only points at the text, so it is kept in m_lastString; the pointer lasts until
      // the next string is filled through this Input.
      m_lastString = value.getString().str();
      record.type = CKwResultRecord::kString;
      record.value.string = m_lastString.c_str();
      return kKwNormal;
    // Only reals and strings are passed on; any other type marks the record empty and fails.
    default:
      record.type = CKwResultRecord::kNone;
      return kKwError;
    }
  }

  KwDatabase& m_database;
  QStringList m_keywords;
  std::wstring m_lastString;
};

}  // namespace

CKwSelectionSet::~CKwSelectionSet() = default;
CKwEditor::~CKwEditor() = default;
CKwInput::~CKwInput() = default;

KwDocument::KwDocument(QWidget* mainWidget)
    : m_database(KwDatabase::create()),
      m_editor(std::make_unique<Editor>(*m_database)),
      m_input(std::make_unique<Input>(*m_database)),
      m_selectionStats(std::make_shared<KwSelectionStats>()),
      m_mainWidget(mainWidget) {
  KwHostInternal::documentOpened(this);
}

KwDocument::~KwDocument() { KwHostInternal::documentClosed(this); }

CKwDatabase* KwDocument::GetDatabase() const { return m_database.get(); }
// Without m_takesCommands the document offers no editor and callers get null.
CKwEditor* KwDocument::GetEditor() const { return m_takesCommands ? m_editor.get() : nullptr; }
CKwInput* KwDocument::GetInput() const { return m_input.get(); }

CKwSelectionSet* KwDocument::CreateSelectionSet(int, int) {
  odFaultPoint("CKwDocument::CreateSelectionSet");
  return new SelectionSet(m_selectionStats);
}

QWidget* KwDocument::GetMainWidget() const {
  if (m_mainWidget)
    return m_mainWidget;
  // The fallback widget is made once, on the first request, and owned by the document.
  if (!m_ownWidget) {
    m_ownWidget = std::make_unique<QWidget>();
    m_ownWidget->setObjectName(QStringLiteral("kurvelHostDocumentView"));
  }
  return m_ownWidget.get();
}

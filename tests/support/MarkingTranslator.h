#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTranslator>

namespace KurvelTest {

// A translation that shows each text it translates as "[text]", so that a test can see which
// texts went through translation. It records every request (context, source, disambiguation
// and plural count) and translates those of one context only, or of every context when none is
// given. Installed for its lifetime.
class MarkingTranslator : public QTranslator {
public:
  explicit MarkingTranslator(const char* onlyContext = nullptr);
  ~MarkingTranslator() override;
  MarkingTranslator(const MarkingTranslator&) = delete;
  MarkingTranslator& operator=(const MarkingTranslator&) = delete;

  static QString marked(const char* source);

  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;

  // "context | source | disambiguation or (none) | n", in the order asked.
  QStringList requests() const { return m_requests; }
  void forget() { m_requests.clear(); }

private:
  QByteArray m_onlyContext;  // empty: every context
  mutable QStringList m_requests;
};

}  // namespace KurvelTest

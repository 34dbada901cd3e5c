/*
 * A QTranslator that installs itself on construction and removes itself on destruction. It logs
 * every lookup Qt makes and answers with the source text in brackets.
 */
#include "MarkingTranslator.h"

#include <QCoreApplication>

namespace KurvelTest {

MarkingTranslator::MarkingTranslator(const char* onlyContext) : m_onlyContext(onlyContext) {
  QCoreApplication::installTranslator(this);
}

MarkingTranslator::~MarkingTranslator() { QCoreApplication::removeTranslator(this); }

QString MarkingTranslator::marked(const char* source) {
  return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
}

QString MarkingTranslator::translate(const char* context, const char* sourceText,
                                     const char* disambiguation, int n) const {
  // The request is logged before the context filter, so lookups from other contexts are recorded
  // too.
  m_requests << QStringLiteral("%1 | %2 | %3 | %4")
                    .arg(QString::fromUtf8(context), QString::fromUtf8(sourceText),
                         disambiguation ? QString::fromUtf8(disambiguation)
                                        : QStringLiteral("(none)"))
                    .arg(n);
  // An empty result tells Qt this translator has no entry, so texts of other contexts keep their
  // source text.
  if (!m_onlyContext.isEmpty() && m_onlyContext != context)
    return QString();
  return marked(sourceText);
}

}  // namespace KurvelTest

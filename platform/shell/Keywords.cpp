/*
 * Matches a typed answer against the keywords in list order: an exact or capitals match returns at
 * once; otherwise a single prefix match wins.
 */
#include "Keywords.h"

QString keywordOf(const QString& typed, const QStringList& keywords) {
  QStringList starting;
  for (const QString& keyword : keywords) {
    QString capitals;
    for (const QChar c : keyword)
      if (c.isUpper())
        capitals += c;
    if (typed.compare(keyword, Qt::CaseInsensitive) == 0
        || (!capitals.isEmpty() && typed.compare(capitals, Qt::CaseInsensitive) == 0))
      return keyword;
    if (keyword.startsWith(typed, Qt::CaseInsensitive))
      starting << keyword;
  }
  return starting.size() == 1 ? starting.front() : typed;
}

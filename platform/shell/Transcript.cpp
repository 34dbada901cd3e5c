/*
 * Turns command output into single history lines. line() writes each one to standard output,
 * flushing at once, and passes it to the listener when one is set; message() and answered() split
 * on newlines and drop blank parts first.
 */
#include "Transcript.h"

#include <QStringList>

#include <cstdio>

void Transcript::line(const QString& text) {
  if (m_toStandardOutput) {
    std::fputs(qUtf8Printable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
  }
  if (m_listener)
    m_listener(text);
}

void Transcript::message(const QString& text) {
  for (const QString& part : text.split(QLatin1Char('\n'))) {
    if (!part.trimmed().isEmpty())
      line(part);
  }
}

void Transcript::answered(const QString& prompt, const QString& answer) {
  const QStringList parts = prompt.split(QLatin1Char('\n'));
  // Every part but the last goes out alone. The prompt "\nSelect a file" answered with "a.dwg"
  // skips the blank first part and prints "Select a file: a.dwg".
  for (int i = 0; i + 1 < parts.size(); ++i)
    if (!parts[i].trimmed().isEmpty())
      line(parts[i]);
  line(promptLine(prompt) + answer);
}

QString Transcript::promptLine(const QString& prompt) {
  QString last = prompt.split(QLatin1Char('\n')).last();
  // A blank last line gives an empty prompt, so the answer stands alone.
  if (last.trimmed().isEmpty())
    return QString();
  // "Select a file" reads as a question on the command line when it ends in a colon.
  if (!last.trimmed().endsWith(QLatin1Char(':')))
    last = last.trimmed() + QStringLiteral(": ");
  else if (!last.endsWith(QLatin1Char(' ')))
    last += QLatin1Char(' ');
  return last;
}

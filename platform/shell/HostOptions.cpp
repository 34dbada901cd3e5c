/*
 * Parses the host's command line into HostOptions in one pass and checks each value as it is read.
 * Options that take a value use the next argument. A missing value, an unknown option or an
 * out-of-range number stops parsing, sets error and returns no options. Options that depend on
 * each other are checked only after the whole list is read.
 */
#include "HostOptions.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSize>

namespace {

// Up to a day: longer would pass for "never" and overflow the timer's milliseconds.
bool readTimeout(const QString& text, double& seconds) {
  bool ok = false;
  // The C locale keeps the decimal point a dot whatever the user's locale, so 0.5 reads the same
  // everywhere.
  const double value = QLocale::c().toDouble(text, &ok);
  // The range is written as a negation so that NaN, which fails both comparisons, is refused too.
  // Zero and negatives are refused, and 86400 is the largest value accepted.
  if (!ok || !(value > 0.0 && value <= 86400.0))
    return false;
  seconds = value;
  return true;
}

// Smaller shows nothing of the drawing; larger takes minutes and gigabytes to paint and save.
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 16384;

bool readPictureSize(const QString& text, QSize& size) {
  // At most five digits a side keeps toInt from overflowing, and the range check then narrows the
  // value; 99999x800 matches the pattern but fails as too wide.
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(text);
  if (!match.hasMatch())
    return false;
  const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
  const auto fits = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
  if (!fits(width) || !fits(height))
    return false;
  size = QSize(width, height);
  return true;
}

}  // namespace

QString HostOptions::usage() {
  return QStringLiteral(
      "usage: kurvel-host [--module LIB] [--dark] [--script FILE [--window]] [--dump FILE]\n"
      "                   [--png FILE] [--png-size WxH] [--timeout S]\n"
      "  without --script   the window: a drawing view and a command line\n"
      "  --script FILE      runs the script headless and prints the transcript\n"
      "  --window           runs the script in the window instead\n"
      "  --timeout S        ends a script run that waits S seconds for something the script\n"
      "                     does not answer (default 30)\n"
      "  --dump FILE        writes the drawing as JSON when the run succeeds\n"
      "  --png FILE         writes a picture of the drawing when the run succeeds\n"
      "  --png-size WxH     the picture's size in pixels, 16 to 16384 a side\n"
      "                     (default 1200x800)\n"
      "  --dark             the dark interface: a dark palette and the module's dark icons\n"
      "  --module LIB       loads LIB instead of libKurvel.so beside the program\n");
}

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error) {
  HostOptions options;
  // Advances i past the value it takes, so the loop's own increment moves on to the next option.
  // At the end of the list it reports the option and leaves target untouched.
  const auto valueOf = [&](int& i, QString& target) {
    if (i + 1 >= arguments.size()) {
      error = QStringLiteral("%1 needs a value").arg(arguments[i]);
      return false;
    }
    target = arguments[++i];
    return true;
  };
  // Starts at 1 to skip the program name. A repeated option overwrites the earlier value.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    QString size;
    bool ok = true;
    if (argument == QLatin1String("--module"))
      ok = valueOf(i, options.modulePath);
    else if (argument == QLatin1String("--script"))
      ok = valueOf(i, options.scriptPath);
    else if (argument == QLatin1String("--dump"))
      ok = valueOf(i, options.dumpPath);
    else if (argument == QLatin1String("--png"))
      ok = valueOf(i, options.pngPath);
    else if (argument == QLatin1String("--png-size")) {
      ok = valueOf(i, size);
      if (ok && !readPictureSize(size, options.pngSize)) {
        error = QStringLiteral("--png-size takes WIDTHxHEIGHT, each %1 to %2 pixels, like 1200x800")
                    .arg(kSmallestSide)
                    .arg(kLargestSide);
        return std::nullopt;
      }
    } else if (argument == QLatin1String("--timeout")) {
      QString seconds;
      ok = valueOf(i, seconds);
      if (ok && !readTimeout(seconds, options.timeoutSeconds)) {
        error = QStringLiteral("--timeout takes seconds above 0 and up to a day, like 30 or 0.5");
        return std::nullopt;
      }
    } else if (argument == QLatin1String("--dark"))
      options.dark = true;
    else if (argument == QLatin1String("--window"))
      options.window = true;
    else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
      options.help = true;
    else {
      error = QStringLiteral("unknown option \"%1\"").arg(argument);
      return std::nullopt;
    }
    // When a value is missing, valueOf has already set the error.
    if (!ok)
      return std::nullopt;
  }
  // Checked after the loop, so --window may come before --script.
  if (options.window && options.scriptPath.isEmpty()) {
    error = QStringLiteral("--window goes with --script; without a script the window opens anyway");
    return std::nullopt;
  }
  return options;
}

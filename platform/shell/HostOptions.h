#pragma once

#include <QString>
#include <QSize>
#include <QStringList>

#include <optional>

// What kurvel-host was asked to do.
struct HostOptions {
  QString modulePath;  // empty: libKurvel.so beside the program
  QString scriptPath;  // empty: window mode
  QString dumpPath;
  QString pngPath;
  QSize pngSize{1200, 800};
  double timeoutSeconds = 30.0;  // the longest a script run waits for anything the script answers
  bool dark = false;
  bool window = false;  // a script shown in the window instead of headless
  bool help = false;

  bool headless() const { return !scriptPath.isEmpty() && !window; }
  static QString usage();
};

// The options of a command line (program name first); an error message when it is wrong.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error);

#pragma once

#include <QString>

#include <functional>

// The command line's history as text: what the host asked, what was answered and what the
// commands printed. Lines go to standard output and to an optional listener (the window's history).
class Transcript {
public:
  using Listener = std::function<void(const QString& line)>;

  explicit Transcript(bool toStandardOutput = true) : m_toStandardOutput(toStandardOutput) {}

  void setListener(Listener listener) { m_listener = std::move(listener); }

  void line(const QString& text);
  // A command's message: a leading "\n" starts a new line, as on a CAD command line.
  void message(const QString& text);
  // A request's prompt with the answer given to it, on one line.
  void answered(const QString& prompt, const QString& answer);

  // The last line of a prompt as the command line shows it: earlier lines and outer newlines go.
  static QString promptLine(const QString& prompt);

private:
  bool m_toStandardOutput;
  Listener m_listener;
};

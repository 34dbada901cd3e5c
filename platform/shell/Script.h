#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// A kurvel-host script: command names, each followed by the answers to its requests and the
// actions on its dialogs, one to a line; '#' starts a comment line.

struct ScriptAnswer {
  enum class Kind { Pick, Cancel, Enter, Keyword, Real, Angle, File, FileCancel };
  Kind kind = Kind::Cancel;
  QStringList labels;   // of a pick
  QString text;         // keyword, or the file's absolute path
  double number = 0.0;  // real; angle in degrees
  int line = 0;

  QString echo() const;  // as the command line shows the answer
};

struct DialogAction {
  enum class Kind { Type, Click, Choose, Ok, Cancel, Escape, Close, Move, Screenshot };
  Kind kind = Kind::Ok;
  QString widget;   // object name
  QString text;     // typed or chosen text; the screenshot's absolute path
  QPoint position;  // where the dialog is dragged to
  int line = 0;

  bool endsDialog() const;
  QString echo() const;
};

struct ScriptCommand {
  QString name;
  int line = 0;
  std::vector<ScriptAnswer> answers;
  std::vector<DialogAction> dialogActions;
};

struct Script {
  std::vector<ScriptCommand> commands;
};

struct ScriptError {
  int line = 0;
  QString message;
};

// Reads a whole script, which is UTF-8; a relative path (a file answer, a screenshot) is taken
// from baseDir. The first malformed line gives an error naming it.
std::variant<Script, ScriptError> parseScript(const QByteArray& text, const QString& baseDir);

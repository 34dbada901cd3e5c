/*
 * Turns the bytes of a kurvel-host script into a Script, or into the error of its first bad line.
 * parseScript makes a fresh Parser for each call, which walks the lines in order and keeps the
 * line number and the first error message while it builds the Script. Command lines append a
 * ScriptCommand, and every answer or dialog line is attached to the most recent command, so such a
 * line before any command is an error. The free helpers split words, strip quotes, decode UTF-8
 * and read numbers in the C locale, so a script means the same under every user locale.
 */
#include "Script.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCodec>

#include <cmath>
#include <optional>

namespace {

constexpr int kUtf8Mib = 106;  // UTF-8's number in the IANA list of character sets
// A command name or a widget's object name: a letter or underscore, then letters, digits or
// underscores, so "LINE2" matches and "2LINE" or "a-b" does not.
const QRegularExpression kName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));

// A line's first word, and the rest with its outer blanks removed.
struct Words {
  QString first;
  QString rest;
};

Words split(const QString& text) {
  // Only the first blank splits; the rest is trimmed, so "dialog  type  w x" gives "dialog" and
  // "type  w x".
  const int blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
  if (blank < 0)
    return {text, QString()};
  return {text.left(blank), text.mid(blank).trimmed()};
}

QStringList wordsOf(const QString& text) {
  // Runs of blanks count as one separator and empty pieces are dropped, so an empty or all-blank
  // text gives an empty list.
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Typed and chosen texts may be quoted to keep outer blanks or to be empty.
QString unquoted(const QString& text) {
  // Only a pair of quotes at both ends is removed; "\"\"" gives an empty text, and a lone "\""
  // stays as it is.
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2);
  return text;
}

// The text of UTF-8 bytes; nothing when they are not UTF-8, rather than a text with replacement
// characters where the bytes did not fit.
std::optional<QString> strictUtf8(const QByteArray& bytes) {
  QTextCodec::ConverterState state;
  const QString text =
      QTextCodec::codecForMib(kUtf8Mib)->toUnicode(bytes.constData(), bytes.size(), &state);
  // remainingChars catches a multi-byte sequence cut off at the end of the bytes, and invalidChars
  // catches malformed bytes anywhere.
  if (state.invalidChars > 0 || state.remainingChars > 0)
    return std::nullopt;
  return text;
}

std::optional<double> numberOf(const QString& text) {
  bool ok = false;
  // The C locale always reads '.' as the decimal point, so "1.5" is accepted and "1,5" is rejected
  // whatever the user's locale.
  const double value = QLocale::c().toDouble(text, &ok);
  // Infinity and NaN are refused even when they parse, so "inf" or "1e999" fails.
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

QString formatNumber(double value) {
  // Twelve significant digits: 0.1 shows as "0.1", 12.5 as "12.5", and 1e20 as "1e+20".
  return QLocale::c().toString(value, 'g', 12);
}

class Parser {
public:
  explicit Parser(QString baseDir) : m_baseDir(std::move(baseDir)) {}

  std::variant<Script, ScriptError> parse(const QByteArray& text) {
    // Splitting the raw bytes at '\n' is safe before decoding because no byte of a multi-byte
    // UTF-8 sequence equals '\n'. The trimmed() below drops a '\r' left by CRLF endings.
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      // Script lines count from 1, and m_line is read by parseLine and the fill methods for line
      // numbers and errors.
      m_line = i + 1;
      const std::optional<QString> decoded = strictUtf8(lines[i]);
      if (!decoded)
        return ScriptError{m_line,
                           QStringLiteral("this line is not UTF-8; save the script as UTF-8")};
      const QString line = decoded->trimmed();
      // A line is a comment only when '#' is its first character after trimming; a '#' later in a
      // line is part of it.
      if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        continue;
      if (!parseLine(line))
        return ScriptError{m_line, m_error};
    }
    // Parsing stops at the first failing line, so the Script is returned only when every line has
    // parsed.
    return m_script;
  }

private:
  // A path written in the script, which may be quoted, is taken from the script's folder.
  QString pathFromScript(const QString& written) const {
    // A path that is already absolute stays as it is; a relative one such as "out/a.png" resolves
    // against the script's folder, and ".." parts are folded away.
    return QDir::cleanPath(QDir(m_baseDir).absoluteFilePath(unquoted(written)));
  }

  // Always returns false, so callers can write "return ok || fail(...)".
  bool fail(const QString& message) {
    m_error = message;
    return false;
  }

  bool parseLine(const QString& line) {
    const Words words = split(line);
    // Script words are matched case-insensitively, while the command name is stored upper-case, so
    // "line" and "Line" both run LINE.
    const QString verb = words.first.toLower();
    if (verb == QLatin1String("dialog"))
      return parseDialog(words.rest);
    if (verb == QLatin1String("pick") || verb == QLatin1String("cancel")
        || verb == QLatin1String("enter") || verb == QLatin1String("keyword")
        || verb == QLatin1String("real") || verb == QLatin1String("angle")
        || verb == QLatin1String("file"))
      return parseAnswer(verb, words.rest);
    // A line that is not a script word must be a bare command name; the name check uses the word
    // as written.
    if (!kName.match(words.first).hasMatch())
      return fail(QStringLiteral("\"%1\" is neither a command name nor a script word").arg(line));
    if (!words.rest.isEmpty())
      return fail(
          QStringLiteral("a command line holds the command name alone, found \"%1\"").arg(line));
    ScriptCommand command;
    command.name = words.first.toUpper();
    command.line = m_line;
    m_script.commands.push_back(command);
    return true;
  }

  // Answers and dialog actions always belong to the command written last before them.
  ScriptCommand* currentCommand(const QString& what) {
    if (m_script.commands.empty()) {
      fail(QStringLiteral("%1 comes before any command").arg(what));
      return nullptr;
    }
    return &m_script.commands.back();
  }

  bool parseAnswer(const QString& verb, const QString& rest) {
    ScriptCommand* command = currentCommand(QStringLiteral("\"%1\"").arg(verb));
    if (!command)
      return false;
    ScriptAnswer answer;
    answer.line = m_line;
    if (!fillAnswer(answer, verb, rest))
      return false;
    command->answers.push_back(answer);
    return true;
  }

  bool fillAnswer(ScriptAnswer& answer, const QString& verb, const QString& rest) {
    using Kind = ScriptAnswer::Kind;
    if (verb == QLatin1String("pick")) {
      answer.kind = Kind::Pick;
      answer.labels = wordsOf(rest);
      return true;
    }
    if (verb == QLatin1String("cancel") || verb == QLatin1String("enter")) {
      answer.kind = verb == QLatin1String("cancel") ? Kind::Cancel : Kind::Enter;
      // Any text after the word fails, so "enter 3" is an error.
      return rest.isEmpty() || fail(QStringLiteral("\"%1\" takes nothing after it").arg(verb));
    }
    if (verb == QLatin1String("keyword")) {
      answer.kind = Kind::Keyword;
      answer.text = rest;
      // rest is already trimmed, so one word means no inner blank: "keyword Close" passes and
      // "keyword Close all" fails.
      return (!rest.isEmpty() && wordsOf(rest).size() == 1)
             || fail(QStringLiteral("\"keyword\" takes one word"));
    }
    if (verb == QLatin1String("real") || verb == QLatin1String("angle")) {
      answer.kind = verb == QLatin1String("real") ? Kind::Real : Kind::Angle;
      const std::optional<double> number = numberOf(rest);
      if (!number)
        return fail(QStringLiteral("\"%1\" takes a number, found \"%2\"").arg(verb, rest));
      answer.number = *number;
      return true;
    }
    // file
    if (rest.isEmpty())
      return fail(QStringLiteral("\"file\" takes a path or \"cancel\""));
    if (rest == QLatin1String("cancel")) {
      answer.kind = Kind::FileCancel;
      return true;
    }
    answer.kind = Kind::File;
    answer.text = pathFromScript(rest);
    return true;
  }

  bool parseDialog(const QString& rest) {
    ScriptCommand* command = currentCommand(QStringLiteral("\"dialog\""));
    if (!command)
      return false;
    const Words words = split(rest);
    const QString verb = words.first.toLower();
    DialogAction action;
    action.line = m_line;
    if (!fillDialogAction(action, verb, words.rest))
      return false;
    command->dialogActions.push_back(action);
    return true;
  }

  bool fillDialogAction(DialogAction& action, const QString& verb, const QString& rest) {
    using Kind = DialogAction::Kind;
    // The four words that end a dialog take no text after them.
    static const std::pair<const char*, Kind> kEnding[] = {{"ok", Kind::Ok},
                                                           {"cancel", Kind::Cancel},
                                                           {"escape", Kind::Escape},
                                                           {"close", Kind::Close}};
    for (const auto& [word, kind] : kEnding) {
      if (verb == QLatin1String(word)) {
        action.kind = kind;
        return rest.isEmpty()
               || fail(QStringLiteral("\"dialog %1\" takes nothing after it").arg(verb));
      }
    }
    if (verb == QLatin1String("move")) {
      action.kind = Kind::Move;
      const QStringList numbers = wordsOf(rest);
      bool xOk = false, yOk = false;
      // Anything other than exactly two numbers leaves both flags false, so the action fails;
      // "move 10 -20" passes.
      if (numbers.size() == 2)
        action.position = QPoint(numbers[0].toInt(&xOk), numbers[1].toInt(&yOk));
      return (xOk && yOk)
             || fail(QStringLiteral("\"dialog move\" takes two whole numbers, X and Y"));
    }
    if (verb == QLatin1String("screenshot")) {
      action.kind = Kind::Screenshot;
      // Both a missing file and a quoted empty "\"\"" are refused.
      if (unquoted(rest).isEmpty())
        return fail(QStringLiteral("\"dialog screenshot\" takes a file"));
      action.text = pathFromScript(rest);
      return true;
    }
    const Words words = split(rest);
    // Click, type and choose take a widget name first; an empty or malformed name is caught by the
    // check after the branches.
    action.widget = words.first;
    if (verb == QLatin1String("click")) {
      action.kind = Kind::Click;
      if (!words.rest.isEmpty())
        return fail(QStringLiteral("\"dialog click\" takes one widget name"));
    } else if (verb == QLatin1String("type") || verb == QLatin1String("choose")) {
      action.kind = verb == QLatin1String("type") ? Kind::Type : Kind::Choose;
      if (words.rest.isEmpty())
        return fail(QStringLiteral("\"dialog %1\" takes a widget name and a text (\"\" for none)")
                        .arg(verb));
      // The text is everything after the widget name, unquoted, so "dialog type name \"\"" types
      // nothing and quotes can keep outer blanks.
      action.text = unquoted(words.rest);
    } else {
      return fail(QStringLiteral("unknown dialog action \"%1\"; expected type, click, choose, ok, "
                                 "cancel, escape, close, move or screenshot")
                      .arg(verb));
    }
    if (!kName.match(action.widget).hasMatch())
      return fail(QStringLiteral("\"dialog %1\" needs a widget's object name").arg(verb));
    return true;
  }

  QString m_baseDir;
  Script m_script;
  int m_line = 0;
  QString m_error;
};

}  // namespace

QString ScriptAnswer::echo() const {
  switch (kind) {
  // A pick with no labels echoes as an empty text, the same as Enter.
  case Kind::Pick: return labels.join(QLatin1Char(' '));
  case Kind::Cancel:
  case Kind::FileCancel: return QStringLiteral("*Cancel*");
  case Kind::Enter: return QString();
  case Kind::Keyword:
  case Kind::File: return text;
  case Kind::Real:
  case Kind::Angle: return formatNumber(number);
  }
  return QString();
}

bool DialogAction::endsDialog() const {
  return kind == Kind::Ok || kind == Kind::Cancel || kind == Kind::Escape || kind == Kind::Close;
}

QString DialogAction::echo() const {
  switch (kind) {
  case Kind::Type: return QStringLiteral("type %1 \"%2\"").arg(widget, text);
  case Kind::Click: return QStringLiteral("click %1").arg(widget);
  case Kind::Choose: return QStringLiteral("choose %1 \"%2\"").arg(widget, text);
  case Kind::Ok: return QStringLiteral("ok");
  case Kind::Cancel: return QStringLiteral("cancel");
  case Kind::Escape: return QStringLiteral("escape");
  case Kind::Close: return QStringLiteral("close");
  case Kind::Move: return QStringLiteral("move %1 %2").arg(position.x()).arg(position.y());
  case Kind::Screenshot: return QStringLiteral("screenshot %1").arg(text);
  }
  return QString();
}

std::variant<Script, ScriptError> parseScript(const QByteArray& text, const QString& baseDir) {
  // A new Parser per call keeps line numbers and state from leaking between scripts.
  return Parser(baseDir).parse(text);
}

/*
 * Assembles a command-line widget: a read-only history pane above, with a prompt label and an
 * input field below. Return emits the trimmed input as submitted and remembers it if it is not
 * empty. An event filter on the input catches Escape, which clears the field and emits cancelled,
 * and Up and Down, which walk back and forth through the remembered inputs. setPrompt and
 * appendHistory are driven from outside.
 */
#include "CommandLine.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

CommandLine::CommandLine(QWidget* parent)
    : QWidget(parent),
      m_history(new QPlainTextEdit(this)),
      m_prompt(new QLabel(this)),
      m_input(new QLineEdit(this)) {
  setObjectName(QStringLiteral("commandLine"));
  m_history->setObjectName(QStringLiteral("commandHistory"));
  m_input->setObjectName(QStringLiteral("commandInput"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // All three parts share the system fixed-width font.
  for (QWidget* part : {static_cast<QWidget*>(m_history), static_cast<QWidget*>(m_prompt),
                        static_cast<QWidget*>(m_input)})
    part->setFont(fixed);
  m_history->setReadOnly(true);
  // The history never takes focus, so typing always reaches the input field.
  m_history->setFocusPolicy(Qt::NoFocus);
  // Keeps at most 2000 lines; the oldest are dropped.
  m_history->setMaximumBlockCount(2000);
  m_input->setFrame(false);
  // Lets eventFilter see Escape and the arrow keys before the line edit handles them.
  m_input->installEventFilter(this);

  auto* entry = new QHBoxLayout;
  entry->setContentsMargins(4, 0, 4, 2);
  entry->addWidget(m_prompt);
  entry->addWidget(m_input, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_history, 1);
  layout->addLayout(entry);
  setPrompt(QString());
  connect(m_input, &QLineEdit::returnPressed, this, &CommandLine::submit);
}

void CommandLine::appendHistory(const QString& line) {
  m_history->appendPlainText(line);
  // Scrolls to the bottom so the newest line stays visible.
  m_history->verticalScrollBar()->setValue(m_history->verticalScrollBar()->maximum());
}

void CommandLine::setPrompt(const QString& prompt) {
  // An empty prompt shows "Command:"; others are trimmed. Focus returns to the input with each new
  // prompt.
  m_prompt->setText(prompt.isEmpty() ? QStringLiteral("Command:") : prompt.trimmed());
  m_input->setFocus();
}

QString CommandLine::historyText() const {
  return m_history->toPlainText();
}

void CommandLine::submit() {
  const QString text = m_input->text().trimmed();
  m_input->clear();
  // Empty submissions are still emitted, but they are not remembered.
  if (!text.isEmpty())
    m_inputs << text;
  // Puts the recall position one past the newest input, so the first Up shows the newest.
  m_recalled = m_inputs.size();
  emit submitted(text);
}

void CommandLine::recall(int step) {
  if (m_inputs.isEmpty())
    return;
  // With three inputs and position 3, Up gives 2 and shows the third input. Down from 3 stays at 3
  // and clears the field; Up at 0 keeps showing the oldest.
  m_recalled = qBound(0, m_recalled + step, m_inputs.size());
  m_input->setText(m_recalled < m_inputs.size() ? m_inputs[m_recalled] : QString());
}

bool CommandLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_input && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Escape:
      m_input->clear();
      emit cancelled();
      // Returning true consumes the key so the line edit never sees it.
      return true;
    case Qt::Key_Up: recall(-1); return true;
    case Qt::Key_Down: recall(1); return true;
    default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

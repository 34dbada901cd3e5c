#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A CAD command line: the history above, the prompt and the input field below. Up and Down recall
// earlier inputs; Escape is passed on as a cancel.
class CommandLine : public QWidget {
  Q_OBJECT
public:
  explicit CommandLine(QWidget* parent = nullptr);

  void appendHistory(const QString& line);
  void setPrompt(const QString& prompt);
  QString historyText() const;

signals:
  void submitted(const QString& text);
  void cancelled();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void submit();
  void recall(int step);

  QPlainTextEdit* m_history;
  QLabel* m_prompt;
  QLineEdit* m_input;
  QStringList m_inputs;
  int m_recalled = 0;
};

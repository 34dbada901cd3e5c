#include "KwHost.h"
#include "KwHostInternal.h"
#include "KwInputSource.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

// Commands open their file dialogs with QFileDialog's own static functions, which the host cannot
// replace. The host answers them from the input source: it watches every dialog being shown and,
// once the dialog runs its modal loop, selects the answered file and accepts, or rejects.
namespace {

class FileDialogAnswerer : public QObject {
public:
  explicit FileDialogAnswerer(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched))
        answer(dialog);
    return false;
  }

private:
  static void answer(QFileDialog* dialog) {
    KwHost::InputSource* source = KwHost::inputSource();
    if (!source || !source->answersFileDialogs())
      return;
    KwHost::Request request;
    request.kind = KwHost::RequestKind::File;
    request.prompt = dialog->windowTitle();
    const KwHost::Answer answer = askContained(*source, request);
    QPointer<QFileDialog> target(dialog);
    QTimer::singleShot(0, dialog, [target, answer] {
      if (!target || !target->isVisible())
        return;
      if (answer.status == KwHost::Answer::Status::Value) {
        target->selectFile(answer.text);
        QMetaObject::invokeMethod(target, "accept");
      } else {
        QMetaObject::invokeMethod(target, "reject");
      }
    });
  }

  // Runs inside Qt's event delivery, where no exception may pass.
  static KwHost::Answer askContained(KwHost::InputSource& source, const KwHost::Request& request) {
    try {
      return source.answer(request);
    } catch (const std::exception& error) {
      KwHost::reportProblem(QStringLiteral("input source failed on a file dialog: %1")
                                .arg(QString::fromUtf8(error.what())));
    } catch (...) {
      KwHost::reportProblem(QStringLiteral("input source failed on a file dialog"));
    }
    return KwHost::Answer::cancel();
  }
};

QPointer<FileDialogAnswerer>& installedAnswerer() {
  static QPointer<FileDialogAnswerer> s_answerer;
  return s_answerer;
}

void installAtStartup() { KwHostInternal::ensureFileDialogAnswerer(); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installAtStartup)

void KwHostInternal::ensureFileDialogAnswerer() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || installedAnswerer())
    return;
  // An event filter sees only Qt's own widget dialog, never a native one.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  auto* answerer = new FileDialogAnswerer(application);
  application->installEventFilter(answerer);
  installedAnswerer() = answerer;
}

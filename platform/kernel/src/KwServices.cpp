/*
 * Records what the kernel asks of its host in one process-wide state object. Messages printed
 * through the system services are stored and passed to an optional listener. Help requests are
 * stored and passed on in the same way. The option flags, help file path and main frame widget are
 * also read from that state. The KwHost functions let a caller read and clear these records, swap
 * listeners, and set the values that the services report. GetKwSystemServices and GetKwHelp each
 * return a function-local static object whose methods all go through state().
 */
#include "KwServices.h"

#include "CKwHelp.h"
#include "OdFault.h"
#include "CKwSystemServices.h"
#include "KwHostInternal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

struct ServicesState {
  std::vector<KwHost::Message> messages;
  KwHost::MessageListener listener;
  int optionFlags = 0;
  QString helpFilePath = QStringLiteral("kurvel-host.qch");
  QPointer<QWidget> mainFrameWidget;
  QPointer<QWidget> ownWidget;
  std::vector<KwHost::HelpCall> helpCalls;
  KwHost::HelpListener helpListener;
};

// A function-local static is built on its first use, so the services and KwHost calls can reach it
// from any file without depending on static initialisation order.
ServicesState& state() {
  static ServicesState s_state;
  return s_state;
}

// Widgets must go before the application does; the kernel's own one goes with it.
void deleteOwnWidget() { delete state().ownWidget.data(); }

class MainFrame : public CKwMainFrame {
public:
  QWidget* GetWidget() const override {
    ServicesState& s = state();
    if (s.mainFrameWidget)
      return s.mainFrameWidget;
    // A widget set through setMainFrameWidget wins while it is alive, because the QPointer goes
    // null once that widget is deleted. Otherwise a widget of the kernel's own is created once,
    // and only while a QCoreApplication exists. Without an application, null is returned.
    if (!s.ownWidget && QCoreApplication::instance()) {
      s.ownWidget = new QWidget;
      s.ownWidget->setObjectName(QStringLiteral("kurvelHostMainFrame"));
      // The post routine runs while the application is being torn down, so the kernel's own widget
      // is deleted before the application is.
      qAddPostRoutine(deleteOwnWidget);
    }
    return s.ownWidget;
  }
};

class Options : public CKwOptions {
public:
  int GetFlags() const override { return state().optionFlags; }
};

class SystemServices : public CKwSystemServices {
public:
  void PrintMessage(const CKwString& message, int kind, int flags) override {
    ServicesState& s = state();
    // The full record keeps the kind and the flags, but the listener is handed only the text.
    s.messages.push_back({message.qstring(), kind, flags});
    if (s.listener)
      s.listener(message.qstring());
  }
  CKwMainFrame* GetMainFrame() override { return &m_mainFrame; }
  CKwOptions* GetOptions() override { return &m_options; }
  CKwString GetHelpFilePath() const override { return CKwString(state().helpFilePath); }

private:
  MainFrame m_mainFrame;
  Options m_options;
};

class HelpRecorder : public CKwHelp {
public:
  bool Help(const CKwString& file, int helpId, bool popup, QWidget* parent, int command) override {
    odFaultPoint("CKwHelp::Help");
    ServicesState& s = state();
    s.helpCalls.push_back({file.qstring(), helpId, popup, parent, command});
    if (s.helpListener)
      s.helpListener(s.helpCalls.back());
    // Every call is reported as handled, whatever the file or help id.
    return true;
  }
};

}  // namespace

CKwMainFrame::~CKwMainFrame() = default;
CKwOptions::~CKwOptions() = default;
CKwSystemServices::~CKwSystemServices() = default;
CKwHelp::~CKwHelp() = default;

CKwSystemServices* GetKwSystemServices() {
  static SystemServices s_services;
  return &s_services;
}

CKwHelp* GetKwHelp() {
  static HelpRecorder s_help;
  return &s_help;
}

namespace KwHost {

const std::vector<Message>& messages() { return state().messages; }

QStringList messageTexts() {
  QStringList texts;
  for (const Message& message : state().messages)
    texts << message.text;
  return texts;
}

void clearMessages() { state().messages.clear(); }

MessageListener setMessageListener(MessageListener listener) {
  // The previous listener is returned, so a caller can put it back later. Passing an empty
  // listener stops forwarding.
  return std::exchange(state().listener, std::move(listener));
}

void setOptionFlags(int flags) {
  state().optionFlags = flags;
  // Only the kDarkInterfaceOption bit has an effect here. All the other bits are just stored and
  // reported back by GetFlags.
  KwHostInternal::useDarkInterface((flags & kDarkInterfaceOption) != 0);
}

int optionFlags() { return state().optionFlags; }
void setHelpFilePath(const QString& path) { state().helpFilePath = path; }
void setMainFrameWidget(QWidget* widget) { state().mainFrameWidget = widget; }

const std::vector<HelpCall>& helpCalls() { return state().helpCalls; }
void clearHelpCalls() { state().helpCalls.clear(); }

HelpListener setHelpListener(HelpListener listener) {
  return std::exchange(state().helpListener, std::move(listener));
}

}  // namespace KwHost

#pragma once

#include "KwExport.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// Stand-in controls of the host's system services and help.
namespace KwHost {

struct Message {
  QString text;
  int kind = 0;
  int flags = 0;
};

// Every PrintMessage, in order.
KW_API const std::vector<Message>& messages();
KW_API QStringList messageTexts();
KW_API void clearMessages();
// Gets each message as it is printed (the shell's command line); returns the previous listener.
using MessageListener = std::function<void(const QString& text)>;
KW_API MessageListener setMessageListener(MessageListener listener);

// The option of the dark interface; the module shows its dark icons with it.
constexpr int kDarkInterfaceOption = 0x200000;
// The host's option word. With the dark option the whole application runs on a dark palette,
// without it on the look it had before.
KW_API void setOptionFlags(int flags);
KW_API int optionFlags();
KW_API void setHelpFilePath(const QString& path);

// The widget of the main frame; null gives back the kernel's own hidden widget.
KW_API void setMainFrameWidget(QWidget* widget);
// Where the main frame shows what the running command edits, in global coordinates; a null
// rectangle when nothing in particular. A dialog that finds no room beside the main frame covers
// as little of it as it can. Returns the previous provider.
using EditedAreaProvider = std::function<QRect()>;
KW_API EditedAreaProvider setEditedAreaProvider(EditedAreaProvider provider);

struct HelpCall {
  QString file;
  int helpId = 0;
  bool popup = false;
  QWidget* parent = nullptr;
  int command = 0;
};
// Every CKwHelp::Help call, in order.
KW_API const std::vector<HelpCall>& helpCalls();
KW_API void clearHelpCalls();
// Gets each help call as it is made (the shell shows what the help would open); returns the
// previous listener.
using HelpListener = std::function<void(const HelpCall& call)>;
KW_API HelpListener setHelpListener(HelpListener listener);

}  // namespace KwHost

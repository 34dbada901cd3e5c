// The reactive-text command body: inserts reactive texts that name text files chosen in an
// open-file dialog, with height, rotation and expression mode set on the command line.
#include "HostSupport.h"
#include "Commands.h"

#include "CKwInput.h"
#include "CKwString.h"
#include "RText.h"

#include <QFileDialog>
#include <QObject>


using namespace kurvel;

namespace {

constexpr int kAnswerCapacity = 28;

CKwInput& input() {
  CKwInput* input = activeDocument().GetInput();
  if (!input)
    throw OdError(eNotApplicable, "The active document takes no input");
  return *input;
}

double startingHeight() {
  CKwResultRecord record;
  input().GetSystemVariable(L"TEXTSIZE", &record);
  return record.value.real;
}

QString askOption(const QString& defaultKeyword) {
  input().SetKeywords(1, L"Style Height Rotation File Diesel eXit");
  const CKwString prompt(
      QObject::tr("\nEnter an option [Style/Height/Rotation/File/Diesel] <%1>: ").arg(defaultKeyword));
  wchar_t answer[kAnswerCapacity] = {};
  input().GetKeyword(prompt.wide_strU(), answer, kAnswerCapacity);
  answer[kAnswerCapacity - 1] = L'\0';
  return QString::fromWCharArray(answer);
}

// A request that ends without a value leaves the current one.
double askHeight(double height) {
  const CKwString prompt(QObject::tr("\nSpecify height <%1>: ").arg(height));
  double value = height;
  return input().GetReal(prompt.wide_strU(), &value) == kKwNormal ? value : height;
}

double askRotation(double rotation) {
  const CKwString prompt(QObject::tr("\nSpecify rotation angle of RText <%1>:").arg(rotation));
  double value = rotation;
  return input().GetAngle(nullptr, prompt.wide_strU(), &value) == kKwNormal ? value : rotation;
}

QString chooseTextFile() {
  return QFileDialog::getOpenFileName(activeDocument().GetMainWidget(),
                                      QObject::tr("Select an text file"), QStringLiteral("."),
                                      QStringLiteral("Text files (*.txt);; All files (*.*)"));
}

struct RTextSettings {
  double height;
  double rotation = 0.0;
  bool expression = false;
};

// Erases a text that reached the drawing while its insert could not be finished. The failure that
// ends the command is the one to report, so a failed erase is not.
void takeBackUnfinished(RText& text) {
  try {
    if (!text.objectId().isNull() && !text.isErased())
      text.erase(true);
  } catch (...) {
  }
}

// Inserts one reactive text. Texts inserted before it are complete and stay whatever happens
// later; this one stays only once its bracket is closed, so no half-made text is left behind.
void insertReactiveText(CKwDatabase& database, const QString& fileName,
                        const RTextSettings& settings) {
  UpdateBracket bracket;
  OdSmartPtr<RText> text = RText::createObject();
  text->setDatabaseDefaults(&database, false);
  text->setStringContents(CKwString(fileName));
  text->setRotAngle(settings.rotation);
  text->setHeight(settings.height);
  text->setToExpression(settings.expression);
  try {
    appendToActiveBlock(text.get());
    bracket.close();
  } catch (...) {
    takeBackUnfinished(*text);
    throw;
  }
}

void runOptionLoop(CKwDatabase& database) {
  RTextSettings settings{startingHeight()};
  QString defaultKeyword = QObject::tr("file");
  for (;;) {
    printMessage(QObject::tr("\nCurrent values: Style=%1  Height=%2  Rotation=%3")
                     .arg(QStringLiteral("KVQ"))
                     .arg(settings.height)
                     .arg(settings.rotation));
    const QString answer = askOption(defaultKeyword);
    if (answer == QObject::tr("Style"))
      continue;  // offered on the command line, but nothing to set yet
    if (answer == QObject::tr("Height")) {
      settings.height = askHeight(settings.height);
    } else if (answer == QObject::tr("Rotation")) {
      settings.rotation = askRotation(settings.rotation);
    } else if (answer == QObject::tr("Diesel")) {
      settings.expression = true;
    } else if (answer == QObject::tr("File")) {
      const QString fileName = chooseTextFile();
      if (fileName.isNull())
        continue;
      insertReactiveText(database, fileName, settings);
      defaultKeyword = QObject::tr("eXit");
    } else {
      return;
    }
  }
}

}  // namespace

void CmdRText() {
  const OdSmartPtr<CKwDatabase> database(&activeDatabase());
  runOptionLoop(*database);
}

// The reactive-text command body: inserts reactive texts that name text files chosen in an
// open-file dialog, with height, rotation and expression mode set on the command line.
#include "HostSupport.h"
#include "Commands.h"

#include "CKwInput.h"
#include "CKwString.h"
#include "RText.h"

#include <QFileDialog>
#include <QObject>

#include <vector>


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

// A reactive text that the running invocation inserted. (A list of plain ids would be a template
// of an exported SDK type, and so exported from the module itself.)
struct InsertedText {
  OdDbObjectId id;
};
using InsertedTexts = std::vector<InsertedText>;

// Inserts one reactive text and records it in inserted as soon as it is in the drawing.
void insertReactiveText(CKwDatabase& database, const QString& fileName,
                        const RTextSettings& settings, InsertedTexts& inserted) {
  inserted.reserve(inserted.size() + 1);  // so that recording the insert cannot fail
  UpdateBracket bracket;
  OdSmartPtr<RText> text = RText::createObject();
  text->setDatabaseDefaults(&database, false);
  text->setStringContents(CKwString(fileName));
  text->setRotAngle(settings.rotation);
  text->setHeight(settings.height);
  text->setToExpression(settings.expression);
  appendToActiveBlock(text.get());
  inserted.push_back({text->objectId()});
  bracket.close();
}

// An invocation that fails takes its inserts back with it: each text it inserted is erased on
// its own, so that one that cannot be erased does not keep the others.
void eraseInserted(const InsertedTexts& inserted) {
  for (const InsertedText& insert : inserted) {
    try {
      OdDbObjectPtr text = insert.id.openObject(OdDb::kForWrite);
      if (!text.isNull())
        text->erase(true);
    } catch (...) {
      // The failure that ends the command is the one to report.
    }
  }
}

// The option loop; every text it inserts is added to inserted.
void runOptionLoop(CKwDatabase& database, InsertedTexts& inserted) {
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
      insertReactiveText(database, fileName, settings, inserted);
      defaultKeyword = QObject::tr("eXit");
    } else {
      return;
    }
  }
}

}  // namespace

void CmdRText() {
  const OdSmartPtr<CKwDatabase> database(&activeDatabase());
  InsertedTexts inserted;
  try {
    runOptionLoop(*database, inserted);
  } catch (...) {
    eraseInserted(inserted);
    throw;
  }
}

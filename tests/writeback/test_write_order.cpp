// The order in which one write sets the properties of its text. The drawing after a write cannot
// show it, so the trace of the stand-ins' calls holds it.
#include "DialogHarness.h"
#include "OdFault.h"
#include "OperationTrace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KurvelTest {
namespace {

using Calls = std::vector<std::string>;

Calls operator+(Calls first, const Calls& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

const Calls kBeforeTheFont = {
    "OdDbArcAlignedText::reverseCharOrder", "OdDbArcAlignedText::setAlignment",
    "OdDbArcAlignedText::setTextPosition",  "OdDbArcAlignedText::setTextDirection",
    "OdDbArcAlignedText::setTextStyle"};
const Calls kTrueTypeFont = {"OdDbArcAlignedText::setFileName", "OdDbArcAlignedText::setFont"};
// The style record first, since whether the text keeps a font of its own depends on it.
const Calls kShapeFont = {"OdDbTextStyleTableRecord::setFileName",
                          "OdDbArcAlignedText::setFileName", "OdDbArcAlignedText::setFont"};
const Calls kAfterTheFont = {
    "OdDbArcAlignedText::setUnderlined",  "OdDbArcAlignedText::setTextString",
    "OdDbArcAlignedText::setTextSize",    "OdDbArcAlignedText::setXScale",
    "OdDbArcAlignedText::setOffsetFromArc", "OdDbArcAlignedText::setRightOffset",
    "OdDbArcAlignedText::setLeftOffset",  "OdDbArcAlignedText::setCharSpacing",
    "colour"};
const Calls kColourSetters = {"OdDbEntity::setColorIndex", "OdDbEntity::setColor"};

// One write into a new text: its bracket, every property with the font's own calls in the middle,
// then the redraw.
Calls writeOfANewText(const Calls& font) {
  return Calls{"CKwDatabase::BeginUpdate"} + kBeforeTheFont + font + kAfterTheFont
         + Calls{"CKwDatabase::EndUpdate", "OdDbDatabase::flushGraphics"};
}

// The calls of the writes since the trace started. A colour goes in by its index or, when nobody
// chose one, as the text held it: either is the write's colour step.
Calls writeCalls() {
  Calls calls = tracedOperations(
      Calls{"CKwDatabase::BeginUpdate", "CKwDatabase::EndUpdate", "OdDbDatabase::flushGraphics"}
      + kBeforeTheFont + kShapeFont + kAfterTheFont + kColourSetters);
  for (std::string& call : calls)
    if (std::find(kColourSetters.begin(), kColourSetters.end(), call) != kColourSetters.end())
      call = "colour";
  return calls;
}

class WriteOrder : public DialogTest {};

TEST_F(WriteOrder, aTypedCharacterWritesEveryPropertyInItsPlace) {
  struct Case {
    const char* meaning;
    CurvedTextProperties text;
    Calls expected;
  };
  CurvedTextProperties trueType;
  trueType.style = drawing().trueTypeStyle("Body", "Arial", "arial.ttf");
  trueType.typeface = "Arial";
  trueType.fileName = "arial.ttf";
  CurvedTextProperties shapeFont;
  shapeFont.style = drawing().shapeFontStyle("Drafting", "txt.shx");
  const Case cases[] = {
      {"TrueType font", trueType, writeOfANewText(kTrueTypeFont)},
      // The first shape-font write of a showing writes once more inside itself.
      {"shape font", shapeFont, writeOfANewText(kShapeFont + writeOfANewText(kShapeFont))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    Dlg_QT_Kurvel& kurvel = loadDialog(drawing().curvedText(c.text), false);
    showOnScreen(kurvel);
    OdFault::startTrace();
    typeInto(kurvel.txText, QStringLiteral("x"));
    EXPECT_EQ(writeCalls(), c.expected);
    OdFault::reset();
  }
}

}  // namespace
}  // namespace KurvelTest

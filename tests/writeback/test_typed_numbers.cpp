// Numbers typed into the dialog's height field, key by key, as the live write stores them: while
// the field is typed in and once it is left, the drawing holds what the field shows, read as the
// write reads it.
#include "DialogHarness.h"

#include "DbArcAlignedText.h"
#include "DialogActions.h"

#include <QClipboard>

#include <functional>
#include <string>

namespace {

using namespace KurvelTest;

void pressTab(QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }
void pressUp(QWidget* field) { QTest::keyClick(field, Qt::Key_Up); }

void pasteInto(QWidget* field, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Texts as standard strings, which failure messages print as text.
struct TypedNumber {
  const char* meaning;
  const char* keys;
  std::function<void(QWidget*, const QString&)> enter;
  std::string shown;
  std::function<void(QWidget*)> leave;
  std::string shownOnceLeft;
};

class TypedNumberTest : public DialogTest {
protected:
  // A text 2.5 high in the dialog on screen, its height field holding the keyboard focus.
  QAbstractSpinBox* focusedHeightField() {
    CurvedTextProperties props;
    props.textSize = 2.5;
    m_text = drawing().curvedText(props);
    Dlg_QT_Kurvel& kurvel = loadDialog(m_text, true);
    showOnScreen(kurvel);
    kurvel.txTextsize->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return kurvel.txTextsize->hasFocus(); }));
    return kurvel.txTextsize;
  }

  // The stored height against the field's text as the write reads it, no number giving 0.
  ::testing::AssertionResult holdsWhatTheFieldShows(const QAbstractSpinBox& field) const {
    const double stored = OdDbArcAlignedTextPtr(m_text.openObject())->textSize();
    if (stored == field.text().toDouble())
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the field shows \"" << field.text().toStdString()
                                         << "\", the drawing holds " << stored;
  }

private:
  OdDbObjectId m_text;
};

TEST_F(TypedNumberTest, theDrawingHoldsWhatTheHeightFieldShows) {
  const TypedNumber cases[] = {
      {"a decimal comma is refused", "3,5", typeInto, "35", pressTab, "35"},
      {"a group separator is refused", "1,000", typeInto, "1000", pressTab, "1000"},
      {"no exponent can be typed", "2.5e3", typeInto, "2.53", pressTab, "2.53"},
      {"spaces are dropped", " 4 ", typeInto, "4", pressTab, "4"},
      {"a pasted exponent reads alike", "2.5e3", pasteInto, "2.5e3", pressTab, "2500"},
      {"pasted nan is refused", "nan", pasteInto, "2.5", pressTab, "2.5"},
      {"a lone minus stands until the field is left", "-", typeInto, "-", pressTab, "2.5"},
      {"a lone minus stands until the field is stepped", "-", typeInto, "-", pressUp, "2.5"},
      {"an emptied field stands until it is left", "", typeInto, "", pressTab, "2.5"},
  };
  for (const TypedNumber& c : cases) {
    SCOPED_TRACE(c.meaning);
    QAbstractSpinBox* field = focusedHeightField();
    c.enter(field, QString::fromLatin1(c.keys));
    EXPECT_EQ(field->text().toStdString(), c.shown);
    click(dialog().Btn_Font_Underline);  // another field writes; the focus stays in this one
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(holdsWhatTheFieldShows(*field));
    c.leave(field);
    EXPECT_EQ(field->text().toStdString(), c.shownOnceLeft);
    EXPECT_TRUE(holdsWhatTheFieldShows(*field));
  }
}

}  // namespace

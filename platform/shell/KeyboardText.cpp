#include "KeyboardText.h"

#include <QTest>
#include <QWidget>

namespace {

// The key code that comes with a character: ASCII's own key; for a letter with a capital, as
// for 'a', the code of that capital; a Latin-1 sign its own code. What no key makes (an ideograph
// or syllable that an input method composes, an emoji from a picker) comes as Qt::Key_unknown.
Qt::Key keyOf(uint character) {
  if (character < 0x80)
    return QTest::asciiToKey(char(character));
  if (QChar::requiresSurrogates(character))
    return Qt::Key_unknown;
  const uint capital = QChar::toUpper(character);
  if (capital != character || QChar::toLower(character) != character)
    return Qt::Key(capital);
  return character <= 0xff ? Qt::Key(character) : Qt::Key_unknown;
}

}  // namespace

void typeAsKeys(QWidget& target, const QString& text) {
  for (const uint character : text.toUcs4())
    QTest::sendKeyEvent(QTest::Click, &target, keyOf(character),
                        QString::fromUcs4(&character, 1), Qt::NoModifier);
}

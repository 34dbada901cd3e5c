#pragma once

#include <QString>

class QWidget;

// Types any text into the widget as a keyboard delivers it, input method included: a key press
// and release for each character (code point), carrying that character as its text.
void typeAsKeys(QWidget& target, const QString& text);

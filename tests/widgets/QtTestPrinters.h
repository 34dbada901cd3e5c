/*
 * GoogleTest printers for Qt strings and geometry types, so failure messages show readable values
 * instead of raw bytes.
 */
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// Lets GoogleTest print Qt strings (and lists of them) as text in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << " x " << size.height();
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
  // A rect prints as its size, then its top-left corner: QRect(5, 6, 30, 20) gives "30 x 20 at (5,
  // 6)".
  PrintTo(rect.size(), out);
  *out << " at ";
  PrintTo(rect.topLeft(), out);
}

inline void PrintTo(const QMargins& margins, std::ostream* out) {
  *out << "margins " << margins.left() << ", " << margins.top() << ", " << margins.right() << ", "
       << margins.bottom();
}

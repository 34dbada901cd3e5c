#include "KwHostInternal.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace {

// Fusion draws every widget from the palette, so the dark palette reaches all of them. It marks a
// checked tool button (the dialog's alignment) by a slightly darker panel only, which on a dark
// palette can hardly be told from an unchecked one: here the panel takes a dimmed highlight.
class DarkInterfaceStyle : public QProxyStyle {
public:
  DarkInterfaceStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_PanelButtonTool || !(option->state & State_On))
      return;
    QColor mark = option->palette.color(QPalette::Highlight);
    mark.setAlpha(90);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(mark);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5), 2.0, 2.0);
    painter->restore();
  }
};

// What the application looked like before it went dark, to go back to.
struct LightLook {
  QString styleName;
  QPalette palette;
};

std::optional<LightLook>& lightLook() {
  static std::optional<LightLook> s_light;
  return s_light;
}

QPalette darkPalette() {
  const QColor window(0x35, 0x35, 0x35);
  const QColor text(0xe6, 0xe6, 0xe6);
  const QColor dimmed(0x80, 0x80, 0x80);
  const QColor highlight(0x2f, 0x7f, 0xd0);
  QPalette palette(window);  // the light and dark shades follow from the window colour
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::Base, QColor(0x26, 0x26, 0x26));
  palette.setColor(QPalette::AlternateBase, QColor(0x2e, 0x2e, 0x2e));
  palette.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                   QPalette::ToolTipText, QPalette::BrightText})
    palette.setColor(role, text);
  palette.setColor(QPalette::PlaceholderText, dimmed);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, highlight.lighter(130));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, dimmed);
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
  return palette;
}

}  // namespace

namespace KwHostInternal {

void useDarkInterface(bool dark) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  std::optional<LightLook>& light = lightLook();
  if (dark && !light) {
    light = LightLook{QApplication::style()->objectName(), QApplication::palette()};
    QApplication::setStyle(new DarkInterfaceStyle);
    QApplication::setPalette(darkPalette());
  } else if (!dark && light) {
    if (QStyle* style = QStyleFactory::create(light->styleName))
      QApplication::setStyle(style);
    QApplication::setPalette(light->palette);
    light.reset();
  }
}

}  // namespace KwHostInternal

#include "KwHostInternal.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace {

// Enabled and disabled outlines of check boxes and radio buttons, well apart from the dark window.
const QColor kIndicatorOutline(0xa8, 0xa8, 0xa8);
const QColor kDisabledIndicatorOutline(0x5c, 0x5c, 0x5c);
// A disabled icon keeps this much of itself over its ground, as dim as the disabled texts.
constexpr double kDisabledIconOpacity = 0.45;

// Fusion draws every widget from the palette, so the dark palette reaches all of them, but three
// of its marks are made for a light one: a checked tool button (the dialog's alignment) gets a
// slightly darker panel only, which here takes a dimmed highlight; the outline of a check box or
// radio button is a shade darker than the window, which on a dark window cannot be seen; and a
// disabled icon is drawn towards white, which makes a light icon on a dark ground brighter.
class DarkInterfaceStyle : public QProxyStyle {
public:
  DarkInterfaceStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button && (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)) {
      const QStyleOptionButton indicator = outlined(*button);
      QProxyStyle::drawPrimitive(element, &indicator, painter, widget);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelButtonTool && (option->state & State_On))
      markChecked(*option, painter);
  }

  QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                              const QStyleOption* option) const override {
    if (mode != QIcon::Disabled)
      return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QImage faded = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
      for (int x = 0; x < faded.width(); ++x) {
        const int gray = qGray(line[x]);
        line[x] = qRgba(gray, gray, gray, qRound(qAlpha(line[x]) * kDisabledIconOpacity));
      }
    }
    return QPixmap::fromImage(faded);
  }

private:
  // Fusion takes an indicator's outline from the window colour, a shade darker: the option it
  // gets carries the window colour whose darker shade is the outline wanted.
  static QStyleOptionButton outlined(const QStyleOptionButton& button) {
    const QColor outline =
        button.state & State_Enabled ? kIndicatorOutline : kDisabledIndicatorOutline;
    QStyleOptionButton option(button);
    option.palette.setColor(QPalette::Window, outline.lighter(kFusionOutlineDarker));
    return option;
  }

  static void markChecked(const QStyleOption& option, QPainter* painter) {
    QColor mark = option.palette.color(QPalette::Highlight);
    mark.setAlpha(90);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(mark);
    painter->drawRoundedRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5), 2.0, 2.0);
    painter->restore();
  }

  static constexpr int kFusionOutlineDarker = 140;  // the factor Fusion darkens the window by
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

// kurvel-host's window as a user drives it: a command typed on the command line and repeated by
// Enter alone, the pick made by a click in the drawing, by a typed label or refused with Escape,
// the view redrawn while the dialog edits the text, zoomed by the wheel, panned and shown whole by
// the middle button, the window and the dialog opened on screens of several sizes, and the light
// and dark interfaces.
#include "BuiltInDrawing.h"
#include "CommandLine.h"
#include "DialogRobot.h"
#include "DrawingView.h"
#include "HostSession.h"
#include "MainWindow.h"
#include "Transcript.h"

#include "CKwDialog.h"
#include "DbArcAlignedText.h"
#include "DialogActions.h"
#include "KwDialogDriver.h"
#include "KwDocument.h"
#include "KwServices.h"
#include "QtTestPrinters.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

enum class PickBy { ClickOnArc, TypedLabel, Escape };

struct WindowCase {
  const char* name;
  PickBy pickBy;
  const char* dialogButton;  // null: the dialog must not open
  bool textKept;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowModeTest : public ::testing::Test {
protected:
  void SetUp() override {
    BuiltInDrawing::installFonts();
    m_session =
        std::make_unique<HostSession>(QStringLiteral(KURVEL_MODULE_PATH), m_transcript, &m_window);
    KwHost::setMainFrameWidget(&m_window);
    m_window.attach(*m_session, m_transcript);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  }

  void TearDown() override {
    KwHost::setOptionFlags(0);
    KwHost::setMainFrameWidget(nullptr);
    m_session.reset();
  }

  // Runs CURVEDTEXT on ARC1, picked by its label, and hands the shown dialog to look().
  void openDialogOnArc1(std::function<void(CKwDialog&)> look) {
    const KwHost::ScopedDialogDriver driver([&](CKwDialog& dialog) {
      look(dialog);
      dialog.reject();
    });
    whenAskedForAPick([this] {
      QTest::keyClicks(input(), QStringLiteral("ARC1"));
      QTest::keyClick(input(), Qt::Key_Return);
    });
    typeCommand(QStringLiteral("CURVEDTEXT"));
  }

  QLineEdit* input() const {
    return m_window.findChild<QLineEdit*>(QStringLiteral("commandInput"));
  }

  // Types a command as a user does; returns once the command has ended.
  void typeCommand(const QString& name) {
    QTest::keyClicks(input(), name);
    QTest::keyClick(input(), Qt::Key_Return);
  }

  // Does what a user does once the command asks for its pick.
  void whenAskedForAPick(std::function<void()> act) {
    m_whenPicking = std::move(act);
    pollForPick();
  }

  // Types one answer, then Enter, into each request that the command makes.
  void answerRequests(QStringList typed) {
    m_typed = std::move(typed);
    pollForRequest();
  }

  OdDbObjectId newTextId() const { return m_session->labels().idOf(QStringLiteral("CTEXT3")); }
  QString history() const { return m_window.commandLine()->historyText(); }

  MainWindow m_window;
  Transcript m_transcript{false};
  std::unique_ptr<HostSession> m_session;

private:
  void pollForPick() {
    QTimer::singleShot(0, &m_window, [this] {
      if (m_window.view()->isPicking())
        m_whenPicking();
      else
        pollForPick();
    });
  }

  void pollForRequest() {
    QTimer::singleShot(0, &m_window, [this] {
      if (m_window.isAsking() && !m_typed.isEmpty()) {
        QTest::keyClicks(input(), m_typed.takeFirst());
        QTest::keyClick(input(), Qt::Key_Return);
      }
      if (!m_typed.isEmpty())
        pollForRequest();
    });
  }

  std::function<void()> m_whenPicking;
  QStringList m_typed;
};

class WindowMode : public WindowModeTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowMode, TypedCommandRunsWithThePickMadeInTheWindow) {
  const WindowCase& c = GetParam();
  bool dialogShown = false;
  bool viewShowedTheText = false;
  const KwHost::ScopedDialogDriver driver([&](CKwDialog& dialog) {
    dialogShown = true;
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txText")),
                     QStringLiteral("Live"));
    // Every write flushes the graphics; the view must already show the text being edited.
    const SceneItem* item = m_window.view()->scene().find(newTextId());
    viewShowedTheText = item && !item->fills.isEmpty();
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text().remove(QLatin1Char('&')) == QLatin1String(c.dialogButton))
        QTest::mouseClick(button, Qt::LeftButton);
  });
  whenAskedForAPick([&] {
    switch (c.pickBy) {
    case PickBy::ClickOnArc:  // ARC1 is the upper half of a circle of radius 30 about the origin
      QTest::mouseClick(m_window.view(), Qt::LeftButton, Qt::NoModifier,
                        m_window.view()->toDevice(QPointF(0.0, 30.0)).toPoint());
      break;
    case PickBy::TypedLabel:
      QTest::keyClicks(input(), QStringLiteral("arc1"));
      QTest::keyClick(input(), Qt::Key_Return);
      break;
    case PickBy::Escape: QTest::keyClick(input(), Qt::Key_Escape); break;
    }
  });
  typeCommand(QStringLiteral("curvedtext"));

  const QString history = this->history();
  EXPECT_TRUE(history.contains(QLatin1String("Command: CURVEDTEXT"))) << history.toStdString();
  EXPECT_EQ(dialogShown, c.dialogButton != nullptr);
  if (c.pickBy == PickBy::Escape) {
    EXPECT_TRUE(history.contains(QLatin1String("existing curved text: *Cancel*")));
    EXPECT_TRUE(newTextId().isNull());
    return;
  }
  EXPECT_TRUE(history.contains(QLatin1String("Specify an arc or an existing curved text: ARC1")))
      << history.toStdString();
  EXPECT_TRUE(viewShowedTheText);
  ASSERT_FALSE(newTextId().isNull());
  EXPECT_EQ(!newTextId().isErased(), c.textKept);
  const SceneItem* shown = m_window.view()->scene().find(newTextId());
  EXPECT_EQ(shown != nullptr, c.textKept);
  if (c.textKept) {
    OdDbArcAlignedTextPtr text = newTextId().openObject(OdDb::kForRead);
    EXPECT_EQ(QString::fromStdWString(text->textString().str()), QStringLiteral("Live"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shell, WindowMode,
    ::testing::Values(WindowCase{"ClickOnTheArcThenOk", PickBy::ClickOnArc, "OK", true},
                      WindowCase{"TypedLabelThenCancel", PickBy::TypedLabel, "Cancel", false},
                      WindowCase{"EscapeCancelsThePick", PickBy::Escape, nullptr, false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(WindowModeTest, KeywordsAreTakenByTheirCapitalsAsOnACadCommandLine) {
  answerRequests({QStringLiteral("h"), QStringLiteral("4"), QStringLiteral("x")});
  typeCommand(QStringLiteral("RTEXT"));
  const QString text = history();
  EXPECT_TRUE(text.contains(QLatin1String("[Style/Height/Rotation/File/Diesel] <file>: Height")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("Specify height <2.5>: 4")));
  EXPECT_TRUE(text.contains(QLatin1String("Current values: Style=KVQ  Height=4  Rotation=0")));
  EXPECT_TRUE(text.contains(QLatin1String("<file>: eXit")));
  EXPECT_FALSE(m_window.isAsking());
}

TEST_F(WindowModeTest, EnterRepeatsWheelZoomsMiddleButtonPansAndItsDoubleClickShowsAll) {
  const auto escapeThePick = [this] { QTest::keyClick(input(), Qt::Key_Escape); };
  whenAskedForAPick(escapeThePick);
  typeCommand(QStringLiteral("CURVEDTEXT"));
  whenAskedForAPick(escapeThePick);
  QTest::keyClick(input(), Qt::Key_Return);  // Enter alone
  EXPECT_EQ(history().count(QLatin1String("Command: CURVEDTEXT")), 2) << history().toStdString();

  DrawingView& view = *m_window.view();
  QWindow& window = *m_window.windowHandle();
  const auto inWindow = [&](const QPoint& onView) { return view.mapTo(&m_window, onView); };
  const QPointF arcTop(0.0, 30.0);  // where the view shows a point of the drawing
  view.zoomExtents();
  const QPointF wholeDrawing = view.toDevice(arcTop);

  const QPoint cursor(view.width() / 3, view.height() / 3);
  QWheelEvent notchForward(cursor, view.mapToGlobal(cursor), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &notchForward);
  // Zoomed in about the cursor: what lies under it stays, everything else moves away from it.
  const QPointF zoomed = view.toDevice(arcTop);
  const QPointF expectedZoom = cursor + (wholeDrawing - cursor) * 1.2;  // one notch: 1.2 times
  EXPECT_NEAR(zoomed.x(), expectedZoom.x(), 0.5);
  EXPECT_NEAR(zoomed.y(), expectedZoom.y(), 0.5);

  const QPoint grip = cursor, dropped = cursor + QPoint(40, 25);
  QTest::mousePress(&window, Qt::MiddleButton, Qt::NoModifier, inWindow(grip));
  QTest::mouseMove(&window, inWindow(dropped));
  QTest::mouseRelease(&window, Qt::MiddleButton, Qt::NoModifier, inWindow(dropped));
  const QPointF panned = view.toDevice(arcTop);
  EXPECT_NEAR(panned.x(), zoomed.x() + 40, 0.5);
  EXPECT_NEAR(panned.y(), zoomed.y() + 25, 0.5);

  QTest::mouseDClick(&window, Qt::MiddleButton, Qt::NoModifier, inWindow(cursor));
  const QPointF shownAll = view.toDevice(arcTop);
  EXPECT_NEAR(shownAll.x(), wholeDrawing.x(), 0.5);
  EXPECT_NEAR(shownAll.y(), wholeDrawing.y(), 0.5);
}

// The free area of the screen that the window and the dialog find. Set, it stands in for the
// offscreen platform's own 800 x 600, so that the host meets a screen of any size.
std::optional<QRect> g_freeArea;

}  // namespace

// This program's own definition, which it exports (see CMakeLists.txt), wins over Qt's when the
// host's window, the kernel's dialog placement and Qt's widgets ask for the free area.
QRect QScreen::availableGeometry() const {
  using Function = QRect (*)(const QScreen*);
  static const auto qtsOwn = reinterpret_cast<Function>(dlsym(RTLD_NEXT, REPLACED_SYMBOL));
  return g_freeArea ? *g_freeArea : qtsOwn(this);
}

namespace {

struct PlacementCase {
  const char* name;
  QRect screen;                 // its free area; the dialog is wider than 400
  std::optional<QRect> window;  // where the test puts it; none: where the host opens it
  bool roomBeside;              // for the dialog, left or right of the window
  double textCoveredAtMost;     // the share of the new text's outline that the dialog may cover
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

// The share of the points that lie in the area.
double shareIn(const QRect& area, const std::vector<QPoint>& points) {
  const auto inside = std::count_if(points.begin(), points.end(),
                                    [&](const QPoint& point) { return area.contains(point); });
  return points.empty() ? 1.0 : double(inside) / double(points.size());
}

class DialogPlacement : public WindowModeTest,
                        public ::testing::WithParamInterface<PlacementCase> {
protected:
  // Before the fixture shows the window, which then opens on the screen of the case.
  DialogPlacement() { g_freeArea = GetParam().screen; }
  ~DialogPlacement() override { g_freeArea.reset(); }

  // Where the view shows a drawing's outline, in global coordinates.
  std::vector<QPoint> onScreen(const QPainterPath& outline) const {
    const DrawingView& view = *m_window.view();
    std::vector<QPoint> points;
    for (const QPolygonF& polygon : outline.toFillPolygons())
      for (const QPointF& world : polygon)
        points.push_back(view.mapToGlobal(view.toDevice(world).toPoint()));
    return points;
  }
};

TEST_P(DialogPlacement, WindowAndDialogOpenOnTheScreenLeavingTheEditedTextInSight) {
  const PlacementCase& c = GetParam();
  if (c.window) {
    m_window.setGeometry(*c.window);
    m_window.view()->zoomExtents();  // as a user shows the whole drawing in the resized window
  }
  QRect dialogFrame;
  std::vector<QPoint> textOutline;
  openDialogOnArc1([&](CKwDialog& dialog) {
    dialogFrame = dialog.frameGeometry();
    DialogRobot robot(dialog);  // the text of the README's picture
    using Kind = DialogAction::Kind;
    for (const auto& [field, typed] : {std::pair{"txText", "Kurvel curved text"},
                                       std::pair{"txTextsize", "5"},
                                       std::pair{"txOffsetFromArc", "1.5"}})
      EXPECT_EQ(robot.perform({Kind::Type, field, typed, {}, 0}), QString());
    const SceneItem* text = m_window.view()->scene().find(newTextId());
    ASSERT_NE(text, nullptr);
    textOutline = onScreen(text->fills);
  });
  ASSERT_FALSE(dialogFrame.isEmpty()) << "the dialog was not shown";
  using ::testing::PrintToString;
  const QRect commandInput(input()->mapToGlobal(QPoint(0, 0)), input()->size());
  if (!c.window) {
    EXPECT_TRUE(c.screen.contains(m_window.frameGeometry()))
        << "window " << PrintToString(m_window.frameGeometry());
    EXPECT_TRUE(c.screen.contains(commandInput)) << "command line " << PrintToString(commandInput);
  }
  EXPECT_TRUE(c.screen.contains(dialogFrame)) << "dialog " << PrintToString(dialogFrame);
  EXPECT_EQ(!dialogFrame.intersects(m_window.frameGeometry()), c.roomBeside)
      << "dialog " << PrintToString(dialogFrame);
  EXPECT_LE(shareIn(dialogFrame, textOutline), c.textCoveredAtMost)
      << "dialog " << PrintToString(dialogFrame);
}

const QRect kOffscreen(0, 0, 800, 600);

INSTANTIATE_TEST_SUITE_P(
    Shell, DialogPlacement,
    ::testing::Values(
        PlacementCase{"RoomRightOfTheWindowPartlyOffTheScreen", kOffscreen,
                      QRect(-200, 0, 500, 450), true, 0.0},
        PlacementCase{"RoomLeftOfTheWindowPartlyOffTheScreen", kOffscreen,
                      QRect(500, 60, 400, 450), true, 0.0},
        PlacementCase{"NoRoomBesideTheWindow", kOffscreen, QRect(0, 0, 520, 450), false, 0.0},
        PlacementCase{"NoRoomBesideTheWindowMoreOnItsLeft", QRect(0, 0, 1024, 768),
                      QRect(300, 0, 480, 700), false, 0.0},
        PlacementCase{"OpenedOnAWideScreen", QRect(0, 0, 1680, 1050), {}, true, 0.0},
        PlacementCase{"OpenedOn1024x768", QRect(0, 0, 1024, 768), {}, false, 0.0},
        // Too small to hold both: the dialog takes the end of the text only.
        PlacementCase{"OpenedOn800x600", kOffscreen, {}, false, 0.25},
        PlacementCase{"OpenedBelowAPanelOn800x600", QRect(0, 30, 800, 570), {}, false, 0.25}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// WCAG's relative luminance and contrast ratio.
double relativeLuminance(const QColor& color) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF())
         + 0.0722 * linear(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of what is drawn in an area of a picture on a ground: the pixel that stands out from
// the ground the most.
QColor standingOut(const QImage& picture, const QRect& area, const QColor& ground) {
  QColor best = ground;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (contrast(pixel, ground) > contrast(best, ground))
        best = pixel;
    }
  return best;
}

struct ThemeCase {
  const char* name;
  int flags;
  bool dark;
  double indicatorOutlineAtLeast;  // the contrast of an unchecked indicator's outline
};

void PrintTo(const ThemeCase& c, std::ostream* out) {
  *out << c.name;
}

class DialogTheme : public WindowModeTest, public ::testing::WithParamInterface<ThemeCase> {
protected:
  // Where the dialog shows the icon of a tool button.
  static QRect iconArea(const QWidget& dialog, const QToolButton& button) {
    QRect icon(QPoint(), button.iconSize());
    icon.moveCenter(button.rect().center());
    return icon.translated(button.mapTo(&dialog, QPoint()));
  }

  static QRect indicatorIn(const QWidget& dialog, const QAbstractButton& button) {
    return indicatorArea(button).translated(button.mapTo(&dialog, QPoint()));
  }
};

// A text of a shape font, as a new text on ARC1 starts, has no bold or italic: the dialog shows
// those two buttons disabled and Underline enabled.
TEST_P(DialogTheme, IconsIndicatorsAndDisabledStatesStandOutAsTheyShould) {
  const ThemeCase& c = GetParam();
  KwHost::setOptionFlags(c.flags);
  QImage picture;
  QRect enabledIcon, boldIcon, italicIcon;
  std::vector<std::pair<QString, QRect>> indicators;
  openDialogOnArc1([&](CKwDialog& dialog) {
    const auto* bold = KurvelTest::child<QToolButton>(dialog, QStringLiteral("Btn_Font_Bold"));
    const auto* italic =
        KurvelTest::child<QToolButton>(dialog, QStringLiteral("Btn_Font_Italic"));
    const auto* underline =
        KurvelTest::child<QToolButton>(dialog, QStringLiteral("Btn_Font_Underline"));
    ASSERT_TRUE(bold && italic && underline);
    ASSERT_FALSE(bold->isEnabled() || italic->isEnabled());
    ASSERT_TRUE(underline->isEnabled());
    boldIcon = iconArea(dialog, *bold);
    italicIcon = iconArea(dialog, *italic);
    enabledIcon = iconArea(dialog, *underline);
    for (const char* name : {"concave", "radioInward", "flipText"}) {
      const auto* button = KurvelTest::child<QAbstractButton>(dialog, QString::fromLatin1(name));
      ASSERT_TRUE(button && button->isEnabled() && !button->isChecked()) << name;
      indicators.emplace_back(QString::fromLatin1(name), indicatorIn(dialog, *button));
    }
    picture = dialog.grab().toImage();
  });
  ASSERT_FALSE(picture.isNull()) << "the dialog was not shown";
  const QColor window = picture.pixelColor(1, 1);  // the dialog's margin
  const auto shown = [&](const QColor& color) {
    return color.name().toStdString() + " on " + window.name().toStdString();
  };
  EXPECT_EQ(relativeLuminance(window) < 0.2, c.dark) << "window colour " << shown(window);

  const QColor enabled = standingOut(picture, enabledIcon, window);
  EXPECT_GE(contrast(enabled, window), 3.0) << "enabled icon " << shown(enabled);
  for (const QRect& area : {boldIcon, italicIcon}) {
    const QColor disabled = standingOut(picture, area, window);
    // Clearly dimmer than an enabled icon, as disabled texts are, yet still there.
    EXPECT_LE(contrast(disabled, window), contrast(enabled, window) / 2.0)
        << "disabled icon " << shown(disabled) << ", enabled " << shown(enabled);
    EXPECT_GE(contrast(disabled, window), 1.5) << "disabled icon " << shown(disabled);
  }
  for (const auto& [name, area] : indicators) {
    const QColor outline = standingOut(picture, area, window);
    EXPECT_GE(contrast(outline, window), c.indicatorOutlineAtLeast)
        << name.toStdString() << " outline " << shown(outline);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shell, DialogTheme,
    ::testing::Values(ThemeCase{"Light", 0, false, 0.0},
                      ThemeCase{"Dark", KwHost::kDarkInterfaceOption, true, 3.0}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

}  // namespace

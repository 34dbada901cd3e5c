// kurvel-host's window as a user drives it: a command typed on the command line, the pick made by
// a click in the drawing, by a typed label or refused with Escape, the view redrawn while the
// dialog edits the text, the dialog placed beside the drawing and the dark interface.
#include "BuiltInDrawing.h"
#include "CommandLine.h"
#include "DrawingView.h"
#include "HostSession.h"
#include "MainWindow.h"
#include "Transcript.h"

#include "CKwDialog.h"
#include "DbArcAlignedText.h"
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

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

struct PlacementCase {
  const char* name;
  QRect window;  // on the offscreen platform's 800 x 600 screen; the dialog is wider than 400
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class DialogPlacement : public WindowModeTest,
                        public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DialogPlacement, DialogOpensInsideTheScreenLeavingTheDrawingAndTheArcVisible) {
  m_window.setGeometry(GetParam().window);
  m_window.view()->zoomExtents();  // as a user shows the whole drawing in the resized window
  QRect dialogFrame, screen;
  QPoint viewCenter;
  std::vector<QPoint> arcPoints;
  openDialogOnArc1([&](CKwDialog& dialog) {
    dialogFrame = dialog.frameGeometry();
    screen = dialog.screen()->availableGeometry();
    const DrawingView& view = *m_window.view();
    viewCenter = view.mapToGlobal(view.rect().center());
    for (int degrees = 0; degrees <= 180; degrees += 15) {  // ARC1: radius 30 about the origin
      const double angle = degrees * M_PI / 180.0;
      const QPointF world(30.0 * std::cos(angle), 30.0 * std::sin(angle));
      arcPoints.push_back(view.mapToGlobal(view.toDevice(world).toPoint()));
    }
  });
  ASSERT_FALSE(dialogFrame.isEmpty()) << "the dialog was not shown";
  using ::testing::PrintToString;
  EXPECT_TRUE(screen.contains(dialogFrame)) << "dialog " << PrintToString(dialogFrame);
  EXPECT_FALSE(dialogFrame.contains(viewCenter));
  for (const QPoint& point : arcPoints)
    EXPECT_FALSE(dialogFrame.contains(point)) << "covers ARC1 at " << PrintToString(point);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, DialogPlacement,
    ::testing::Values(
        PlacementCase{"RoomRightOfTheWindowPartlyOffTheScreen", QRect(-200, 0, 500, 450)},
        PlacementCase{"RoomLeftOfTheWindowPartlyOffTheScreen", QRect(500, 60, 400, 450)},
        PlacementCase{"NoRoomBesideTheWindow", QRect(0, 0, 520, 450)}),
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

// The colour of an icon drawn on a ground: the pixel that stands out from the ground the most.
QColor iconColor(const QImage& picture, const QColor& ground) {
  QColor best = ground;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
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
};

void PrintTo(const ThemeCase& c, std::ostream* out) {
  *out << c.name;
}

class DialogTheme : public WindowModeTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(DialogTheme, IconsStandOutFromTheDialogsGround) {
  const ThemeCase& c = GetParam();
  KwHost::setOptionFlags(c.flags);
  QColor window, icon;
  openDialogOnArc1([&](CKwDialog& dialog) {
    window = dialog.grab().toImage().pixelColor(1, 1);  // the dialog's margin
    auto* bold = dialog.findChild<QToolButton*>(QStringLiteral("Btn_Font_Bold"));
    ASSERT_NE(bold, nullptr);
    icon = iconColor(bold->grab().toImage(), window);
  });
  ASSERT_TRUE(window.isValid()) << "the dialog was not shown";
  const double luminance = relativeLuminance(window);
  EXPECT_EQ(luminance < 0.2, c.dark) << "window colour " << window.name().toStdString();
  EXPECT_GE(contrast(icon, window), 3.0)
      << "icon " << icon.name().toStdString() << " on " << window.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Shell, DialogTheme,
    ::testing::Values(ThemeCase{"Light", 0, false},
                      ThemeCase{"Dark", KwHost::kDarkInterfaceOption, true}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

}  // namespace

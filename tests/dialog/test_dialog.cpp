// The "Curved Text" dialog as a window: its meta-object, window flags, icon sets, radio pairs,
// signal muting, the Help button and the ways of leaving it.
#include "DialogHarness.h"

#include "DialogActions.h"
#include "KwDialogDriver.h"
#include "KwServices.h"
#include "OdFault.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMetaMethod>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

using namespace KurvelTest;

constexpr int kHelpId = 140175;

QImage imageOf(const QIcon& icon) {
  return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage imageOf(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether the host's dialog base adds the context-help button, for the setter's lifetime; then
// none again, as every test starts.
class ScopedBaseContextHelp {
public:
  explicit ScopedBaseContextHelp(bool adds) { KwHost::setDialogBaseAddsContextHelp(adds); }
  ~ScopedBaseContextHelp() { KwHost::setDialogBaseAddsContextHelp(false); }
  ScopedBaseContextHelp(const ScopedBaseContextHelp&) = delete;
  ScopedBaseContextHelp& operator=(const ScopedBaseContextHelp&) = delete;
};

class DialogWindowTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    m_bodyStyle = drawing().trueTypeStyle(QStringLiteral("Body"), QStringLiteral("Arial"),
                                          QStringLiteral("arial.ttf"));
  }

  // An existing curved text in a TrueType style, so that every write is a single one.
  OdDbObjectId bodyText() {
    CurvedTextProperties props;
    props.text = QStringLiteral("Along the arc");
    props.style = m_bodyStyle;
    props.typeface = QStringLiteral("Arial");
    return drawing().curvedText(props);
  }

  OdDbObjectId m_bodyStyle;
};

// Reads only the methods that the dialog class declares itself, in declaration order, and expects
// the signal first. It also expects qt_metacast to hand back the address of the requested base
// subobject for the form base and for QDialog, which need not equal the dialog's own address.
TEST_F(DialogWindowTest, metaObjectListsTheSignalFirstThenTheNineSlotEntries) {
  Dlg_QT_Kurvel& kurvel = makeDialog();
  const QMetaObject* meta = kurvel.metaObject();
  EXPECT_STREQ(meta->className(), "Dlg_QT_Kurvel");
  EXPECT_EQ(meta->superClass(), &CKwDialog::staticMetaObject);
  const QList<QByteArray> expected = {
      "update()",         "ApplyChangestoKurvel(bool)", "ApplyChangestoKurvel()",
      "CloseWindow()",    "showHelp()",                 "checkAlignC(bool)",
      "checkAlignL(bool)", "checkAlignR(bool)",         "checkAlignF(bool)",
      "onStyleChanged()"};
  QList<QByteArray> own;
  // Starting at methodOffset skips every method inherited from CKwDialog and its bases, so a slot
  // added or removed in the dialog class alone changes this list.
  for (int index = meta->methodOffset(); index < meta->methodCount(); ++index)
    own << meta->method(index).methodSignature();
  EXPECT_EQ(own, expected);
  EXPECT_EQ(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Signal);
  // The expected pointer is cast through the Ui base so that the comparison uses that base's
  // adjusted address rather than the dialog's own.
  EXPECT_EQ(kurvel.qt_metacast("Ui::Dlg_QT_Kurvel"),
            static_cast<void*>(static_cast<Ui::Dlg_QT_Kurvel*>(&kurvel)));
  EXPECT_EQ(kurvel.qt_metacast("Dlg_QT_Kurvel"), static_cast<void*>(&kurvel));
  EXPECT_EQ(kurvel.qt_metacast("QDialog"), static_cast<void*>(static_cast<QDialog*>(&kurvel)));
}

// The window flags must come out the same whether or not the host's dialog base adds the
// context-help button, so the dialog has to clear that hint itself in either case.
TEST_F(DialogWindowTest, isADialogWindowWithTitleMenuAndCloseButtonButNoContextHelp) {
  const Qt::WindowFlags expected = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                   | Qt::WindowCloseButtonHint;
  for (const bool baseAddsContextHelp : {false, true}) {
    SCOPED_TRACE(baseAddsContextHelp ? "a dialog base that adds the context-help button"
                                     : "a plain dialog base");
    // Scoped to one loop pass, so the switch is back to false before the second pass and before
    // the next test.
    const ScopedBaseContextHelp base(baseAddsContextHelp);
    Dlg_QT_Kurvel& kurvel = makeDialog();
    // std::hex applies to everything streamed after it, so a mismatch prints both flag sets in
    // hexadecimal after the "0x" prefixes.
    EXPECT_EQ(kurvel.windowFlags(), expected)
        << std::hex << "0x" << kurvel.windowFlags() << " instead of 0x" << expected;
    EXPECT_TRUE(kurvel.isModal());
    // With WA_QuitOnClose off, closing this dialog as the last visible window does not quit the
    // application.
    EXPECT_FALSE(kurvel.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(kurvel.GetHelpId(), kHelpId);
  }
}

// Moving the focus to the text size box and hiding the dialog before the second showing checks
// that the text field takes the focus on every showing, not only on the first one after
// construction.
TEST_F(DialogWindowTest, eachShowingPutsTheKeyboardFocusInTheTextField) {
  Dlg_QT_Kurvel& kurvel = loadDialog(bodyText(), true);
  showOnScreen(kurvel);
  EXPECT_EQ(kurvel.focusWidget(), kurvel.txText);
  kurvel.txTextsize->setFocus(Qt::TabFocusReason);
  kurvel.hide();
  showOnScreen(kurvel);
  EXPECT_EQ(kurvel.focusWidget(), kurvel.txText) << "after hiding and showing again";
}

// OdFault counts calls into the drawing SDK or host database from its reset on, so a zero count
// shows that the constructor made none. The flush count and beginUpdates check the same from the
// database side.
TEST_F(DialogWindowTest, constructionTouchesNoDrawingAndLeavesTheColourAtItsFirstEntry) {
  const std::size_t flushesBefore = db().flushCount();
  OdFault::reset();
  Dlg_QT_Kurvel& kurvel = makeDialog();
  EXPECT_EQ(OdFault::calls(), 0u) << "construction called the drawing SDK or the host database";
  EXPECT_EQ(db().flushCount(), flushesBefore);
  EXPECT_EQ(db().beginUpdates(), 0);
  EXPECT_EQ(kurvel.color->currentIndex(), 0);
  EXPECT_FALSE(kurvel.isVisible());
  EXPECT_TRUE(kurvel.GetKurvelId().isNull());
}

// Each widget's icon or picture under either icon set; an empty path means no icon at all.
struct IconCase {
  const char* widget;
  const char* lightPath;
  const char* darkPath;
};

// The last three buttons have no dark path: under the dark set they must carry no icon at all, and
// under the light set they show their PNG.
const IconCase kIconCases[] = {
    {"Btn_Align_Left", ":/images/_resources/Mtext_leftaligned.png",
     ":/images/_resources/dark/align_left.svg"},
    {"Btn_Align_Center", ":/images/_resources/Mtext_center.png",
     ":/images/_resources/dark/align_center.svg"},
    {"Btn_Align_Right", ":/images/_resources/Mtext_rightaligned.png",
     ":/images/_resources/dark/align_right.svg"},
    {"Btn_Align_Fit", ":/images/_resources/Mtext_justified.png",
     ":/images/_resources/dark/justified.svg"},
    {"Btn_Font_Bold", ":/images/_resources/mtext_bold.png", ":/images/_resources/dark/bold.svg"},
    {"Btn_Font_Italic", ":/images/_resources/mtext_italic.png",
     ":/images/_resources/dark/italic.svg"},
    {"Btn_Font_Underline", ":/images/_resources/mtext_underline.png",
     ":/images/_resources/dark/underline.svg"},
    {"label_2", ":/images/_resources/height_16.png", ":/images/_resources/dark/height.svg"},
    {"label_3", ":/images/_resources/width_16.png", ":/images/_resources/dark/width.svg"},
    {"label_4", ":/images/_resources/tracking_16.png",
     ":/images/_resources/dark/letter_space.svg"},
    {"acceptButton", ":/images/_resources/ok.png", ""},
    {"ButtonCancel", ":/images/_resources/cancel.png", ""},
    {"helpButton", ":/images/_resources/help.png", ""},
};

// A name is tried as a label first because a label carries a pixmap rather than an icon; any other
// name must be a button. A failed ASSERT returns from this function, so a file missing from the
// bundle stops the checks for the remaining widgets of that case.
void expectIcons(const Dlg_QT_Kurvel& kurvel, bool dark) {
  for (const IconCase& c : kIconCases) {
    SCOPED_TRACE(c.widget);
    const QString path = QString::fromLatin1(dark ? c.darkPath : c.lightPath);
    const QString name = QString::fromLatin1(c.widget);
    if (auto* label = kurvel.findChild<QLabel*>(name)) {
      const QPixmap expected(path);
      ASSERT_FALSE(expected.isNull()) << "the bundle lacks " << path.toStdString();
      EXPECT_EQ(imageOf(label->pixmap(Qt::ReturnByValue)), imageOf(expected));
      continue;
    }
    auto* button = child<QAbstractButton>(kurvel, name);
    ASSERT_NE(button, nullptr);
    if (path.isEmpty()) {
      EXPECT_TRUE(button->icon().isNull());
      continue;
    }
    const QIcon expected(path);
    ASSERT_FALSE(imageOf(expected).isNull()) << "the bundle lacks " << path.toStdString();
    EXPECT_EQ(imageOf(button->icon()), imageOf(expected));
  }
}

TEST_F(DialogWindowTest, optionFlagChoosesTheIconSetOnce) {
  struct Case {
    const char* meaning;
    int flags;
    bool dark;
  };
  // The inverted flag sets every bit except the dark one, to show that no other option picks the
  // dark set; the last case adds two unrelated bits to show they do not cancel it.
  const Case cases[] = {
      {"no option set", 0, false},
      {"every option but dark icons", ~KwHost::kDarkInterfaceOption, false},
      {"dark icons alone", KwHost::kDarkInterfaceOption, true},
      {"dark icons among others", KwHost::kDarkInterfaceOption | 0x1 | 0x400000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    KwHost::setOptionFlags(c.flags);
    Dlg_QT_Kurvel& kurvel = makeDialog();
    // After construction the flags are switched to the opposite choice before the dialog is shown,
    // so icons that match the flags in force at construction prove that the option is read only
    // then.
    KwHost::setOptionFlags(c.dark ? 0 : KwHost::kDarkInterfaceOption);  // read at construction only
    showOnScreen(kurvel);
    expectIcons(kurvel, c.dark);
  }
}

TEST_F(DialogWindowTest, sideAndDirectionAreTwoIndependentPairs) {
  struct Case {
    const char* clicked;
    bool convex, concave, outward, inward;
  };
  // The form starts with the convex side checked and no direction.
  const Case cases[] = {
      {"concave", false, true, false, false},
      {"radioInward", true, false, false, true},
      {"radioOutward", true, false, true, false},
      {"convex", true, false, false, false},
  };
  // Each case starts from a fresh dialog, clicks one button and expects only that button's pair to
  // change. For example, clicking radioInward leaves convex checked and checks inward, while
  // outward stays off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    Dlg_QT_Kurvel& kurvel = makeDialog();
    showOnScreen(kurvel);
    tick(child<QRadioButton>(kurvel, QString::fromLatin1(c.clicked)));
    EXPECT_EQ(kurvel.convex->isChecked(), c.convex);
    EXPECT_EQ(kurvel.concave->isChecked(), c.concave);
    EXPECT_EQ(kurvel.radioOutward->isChecked(), c.outward);
    EXPECT_EQ(kurvel.radioInward->isChecked(), c.inward);
  }
}

// A direction is set first, then the side is flipped twice; the direction must survive both flips,
// so the two pairs cannot share one exclusive set.
TEST_F(DialogWindowTest, clickingOneSideAfterTheOtherKeepsTheDirection) {
  Dlg_QT_Kurvel& kurvel = makeDialog();
  showOnScreen(kurvel);
  tick(kurvel.radioInward);
  tick(kurvel.concave);
  tick(kurvel.convex);
  EXPECT_TRUE(kurvel.convex->isChecked());
  EXPECT_FALSE(kurvel.concave->isChecked());
  EXPECT_TRUE(kurvel.radioInward->isChecked());
  EXPECT_FALSE(kurvel.radioOutward->isChecked());
}

TEST_F(DialogWindowTest, connectSignalsUnmutesAllThirteenHoweverOftenTheyWereMuted) {
  Dlg_QT_Kurvel& kurvel = makeDialog();
  const std::vector<QObject*> muted = {
      kurvel.Btn_Align_Center, kurvel.Btn_Align_Left,   kurvel.Btn_Align_Right,
      kurvel.Btn_Align_Fit,    kurvel.txStyle,          kurvel.fontComboBox,
      kurvel.txText,           kurvel.txTextsize,       kurvel.txXScale,
      kurvel.txOffsetFromArc,  kurvel.txLeftOffset,     kurvel.txRightOffset,
      kurvel.txCharSpacing};
  // These widgets and the dialog itself must stay unmuted, so disconnectSignals may block the
  // thirteen widgets in muted and no others.
  const std::vector<QObject*> neverMuted = {
      kurvel.flipText,      kurvel.convex,          kurvel.concave,         kurvel.radioOutward,
      kurvel.radioInward,   kurvel.Btn_Font_Bold,   kurvel.Btn_Font_Italic,
      kurvel.Btn_Font_Underline, kurvel.color,      kurvel.acceptButton,    kurvel.ButtonCancel,
      kurvel.helpButton,    &kurvel};

  // Muting twice before a single unmute checks that one connectSignals call restores everything,
  // rather than needing one call for each earlier mute.
  kurvel.disconnectSignals();
  kurvel.disconnectSignals();
  for (QObject* widget : muted)
    EXPECT_TRUE(widget->signalsBlocked()) << widget->objectName().toStdString();
  for (QObject* widget : neverMuted)
    EXPECT_FALSE(widget->signalsBlocked()) << widget->objectName().toStdString();

  kurvel.connectSignals();
  for (QObject* widget : muted)
    EXPECT_FALSE(widget->signalsBlocked()) << widget->objectName().toStdString();
}

TEST_F(DialogWindowTest, helpAsksTheHostForTheDialogsTopicAndLeavesTheDialogOpen) {
  KwHost::setHelpFilePath(QStringLiteral("/opt/host/help/kurvel.qch"));
  Dlg_QT_Kurvel& kurvel = loadDialog(bodyText(), true);
  bool openAfterHelp = false;
  // The driver runs inside exec's event loop: it clicks Help, records whether the dialog is still
  // visible, then clicks Cancel so that exec returns.
  const KwHost::ScopedDialogDriver driver([&](CKwDialog& shown) {
    click(child<QPushButton>(shown, QStringLiteral("helpButton")));
    openAfterHelp = shown.isVisible();
    click(child<QPushButton>(shown, QStringLiteral("ButtonCancel")));
  });
  // A result other than 1 is how these tests tell that the dialog was not accepted.
  EXPECT_NE(kurvel.exec(), 1);
  EXPECT_TRUE(openAfterHelp);
  const std::vector<KwHost::HelpCall>& calls = KwHost::helpCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, QStringLiteral("/opt/host/help/kurvel.qch"));
  EXPECT_EQ(calls[0].helpId, kHelpId);
  EXPECT_FALSE(calls[0].popup);
  EXPECT_EQ(calls[0].parent, nullptr);
  EXPECT_EQ(calls[0].command, 16);
}

TEST_F(DialogWindowTest, helpThatFailsLeavesTheDialogOpenAndTheEditAlive) {
  Dlg_QT_Kurvel& kurvel = loadDialog(bodyText(), true);
  bool openAfterHelp = false;
  // The host's help call is made to fail. exec returning 1 after OK, with no pending error to
  // rethrow, shows the failure neither closed the dialog nor stopped the write.
  OdFault::failOn("CKwHelp::Help");
  const KwHost::ScopedDialogDriver driver([&](CKwDialog& shown) {
    click(child<QPushButton>(shown, QStringLiteral("helpButton")));
    openAfterHelp = shown.isVisible();
    click(child<QPushButton>(shown, QStringLiteral("acceptButton")));
  });
  EXPECT_EQ(kurvel.exec(), 1);
  EXPECT_TRUE(openAfterHelp);
  EXPECT_STREQ(OdFault::lastFailed(), "CKwHelp::Help");
  EXPECT_NO_THROW(kurvel.rethrowPendingError());
}

TEST_F(DialogWindowTest, onlyOkAcceptsAndOnlyOkWritesOnItsWayOut) {
  struct Case {
    const char* meaning;
    std::function<void(CKwDialog&)> leave;
    bool accepted;
    std::size_t flushes;
  };
  // Only OK may write, and exactly once: the flush count rises by 1. Cancel, Escape and the
  // title-bar close button must leave it unchanged and return something other than 1.
  const Case cases[] = {
      {"OK", [](CKwDialog& d) { click(child<QPushButton>(d, QStringLiteral("acceptButton"))); },
       true, 1},
      {"Cancel", [](CKwDialog& d) { click(child<QPushButton>(d, QStringLiteral("ButtonCancel"))); },
       false, 0},
      {"Escape", [](CKwDialog& d) { pressEscape(d); }, false, 0},
      {"the close button", [](CKwDialog& d) { pressCloseButton(d); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    Dlg_QT_Kurvel& kurvel = loadDialog(bodyText(), true);
    // Read after loadDialog, so only flushes made while exec runs and the dialog is left are
    // counted.
    const std::size_t flushesBefore = db().flushCount();
    const KwHost::ScopedDialogDriver driver(c.leave);
    const int result = kurvel.exec();
    EXPECT_EQ(result == 1, c.accepted) << "exec() returned " << result;
    EXPECT_EQ(db().flushCount() - flushesBefore, c.flushes);
    EXPECT_FALSE(kurvel.isVisible());
    EXPECT_NO_THROW(kurvel.rethrowPendingError());
  }
}

TEST_F(DialogWindowTest, showsTheFormAndSavesAPictureOfEachIconSet) {
  struct Case {
    const char* file;
    int flags;
  };
  const Case cases[] = {{"dialog-light.png", 0}, {"dialog-dark.png", KwHost::kDarkInterfaceOption}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    KwHost::setOptionFlags(c.flags);
    Dlg_QT_Kurvel& kurvel = loadDialog(bodyText(), true);
    showOnScreen(kurvel);
    const QPixmap picture = kurvel.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 300);
    // The pictures go to the directory that the KURVEL_SCREENSHOT_DIR macro names. The case fails
    // only if the grab is null, narrower than 300 pixels, or cannot be saved.
    const QString path = QStringLiteral(KURVEL_SCREENSHOT_DIR "/") + QString::fromLatin1(c.file);
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
  }
}

}  // namespace

// The "Curved Text" form on a bare dialog: every member with its class, parent and place, the
// properties and texts it is given, its buddies and layout metrics, and the behaviour that the
// form alone gives, before any dialog code connects to it.
#include "ui_Dlg_QT_Kurvel.h"

#include "CmColor.h"
#include "MarkingTranslator.h"
#include "QtTestPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QHelpEvent>
#include <QImageReader>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QProxyStyle>
#include <QSet>
#include <QTest>
#include <QToolTip>

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

// Runs setupUi on a plain QDialog before each test, with no dialog class code involved, so
// everything these tests see comes from the form alone. m_dialog owns the widgets; the form only
// holds pointers into them.
class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dialog = std::make_unique<QDialog>();
    m_form.setupUi(m_dialog.get());
  }

  void showDialog() {
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    // An ASSERT inside a helper returns only from the helper, so the calling test goes on after a
    // failed activation, with the failure recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
  }

  // Searches recursively below the dialog by object name and returns null when the name is missing
  // or the object is not of the requested type.
  template <class Widget = QWidget>
  Widget* child(const char* name) const {
    return m_dialog->findChild<Widget*>(QString::fromLatin1(name));
  }

  std::unique_ptr<QDialog> m_dialog;
  // Declared after m_dialog, so it is destroyed first; it owns nothing, and the widgets and
  // layouts go with the dialog.
  Ui::Dlg_QT_Kurvel m_form;
};

// One member of the form, whatever its kind.
struct FormItem {
  // The constructors are implicit so that the FORM_MEMBER lambda can return any member pointer
  // directly as a FormItem; exactly one of widget, layout and spacer is set.
  FormItem(QWidget* widget) : object(widget), widget(widget) {}
  FormItem(QLayout* layout) : object(layout), layout(layout) {}
  // A spacer leaves object null because QSpacerItem is not a QObject, which is why spacers are
  // checked by shape rather than by name or class.
  FormItem(QSpacerItem* spacer) : spacer(spacer) {}

  QObject* object = nullptr;  // the widget or the layout; a spacer item is no object
  QWidget* widget = nullptr;
  QLayout* layout = nullptr;
  QSpacerItem* spacer = nullptr;
};

using ItemOfForm = FormItem (*)(const Ui_Dlg_QT_Kurvel&);

// The member's name, where it is declared and how to reach it, all from the one name.
#define FORM_MEMBER(name)                  \
  #name, offsetof(Ui_Dlg_QT_Kurvel, name), \
      [](const Ui_Dlg_QT_Kurvel& form) { return FormItem(form.name); }

// The Qt parent a member is made with; a layout made with a widget becomes that widget's layout.
enum class MadeWith { Dialog, Widget, NoParent };

// A spacer item's size hint and size policies; zero size for the members that are no spacer.
struct SpacerShape {
  int width = 0;
  int height = 0;
  // Fixed on both axes, together with a zero size, is the value that every non-spacer row carries.
  QSizePolicy::Policy horizontal = QSizePolicy::Fixed;
  QSizePolicy::Policy vertical = QSizePolicy::Fixed;
};

// Where a member is inserted: a cell of a grid layout, a position (from 1) in a box layout, or
// nowhere for the layout that a widget holds.
struct Place {
  const char* layout = nullptr;
  // A row and column of -1 mark a box-layout place; a grid place has real coordinates and a
  // position of 0.
  int row = -1;
  int column = -1;
  int rowSpan = 0;
  int columnSpan = 0;
  // Counted from 1 in the table; expectPlace compares it against the layout index plus one.
  int position = 0;
};

constexpr Place grid(const char* layout, int row, int column, int rowSpan, int columnSpan) {
  return {layout, row, column, rowSpan, columnSpan, 0};
}
constexpr Place box(const char* layout, int position) {
  return {layout, -1, -1, 0, 0, position};
}
// A null layout name means the member is a layout installed on a widget rather than inserted into
// another layout, so the place checks are skipped for it.
constexpr Place kHeldByItsWidget = {};

constexpr SpacerShape kNoSpacer = {};
constexpr SpacerShape kSideSpacer = {1, 20, QSizePolicy::Expanding, QSizePolicy::Minimum};

struct Member {
  const char* name;
  // The member's byte offset within Ui_Dlg_QT_Kurvel, which the declaration-order test compares
  // with its table index.
  std::size_t offset;
  ItemOfForm item;
  const char* className;
  MadeWith madeWith;
  SpacerShape spacer;
  Place place;
};

// In declaration order, which is also the order in which setupUi creates them.
const Member kMembers[] = {
    {FORM_MEMBER(gridLayout), "QGridLayout", MadeWith::Dialog, kNoSpacer, kHeldByItsWidget},
    {FORM_MEMBER(widget), "QWidget", MadeWith::Dialog, kNoSpacer, grid("gridLayout", 3, 0, 1, 8)},
    {FORM_MEMBER(gridLayout_3), "QGridLayout", MadeWith::Widget, kNoSpacer, kHeldByItsWidget},
    {FORM_MEMBER(radioOutward), "QRadioButton", MadeWith::Widget, kNoSpacer,
     grid("gridLayout_3", 1, 0, 1, 1)},
    {FORM_MEMBER(convex), "QRadioButton", MadeWith::Widget, kNoSpacer,
     grid("gridLayout_3", 0, 0, 1, 1)},
    {FORM_MEMBER(radioInward), "QRadioButton", MadeWith::Widget, kNoSpacer,
     grid("gridLayout_3", 1, 1, 1, 1)},
    {FORM_MEMBER(concave), "QRadioButton", MadeWith::Widget, kNoSpacer,
     grid("gridLayout_3", 0, 1, 1, 1)},
    {FORM_MEMBER(horizontalLayout_4), "QHBoxLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 0, 0, 1, 8)},
    {FORM_MEMBER(label), "QLabel", MadeWith::Dialog, kNoSpacer, box("horizontalLayout_4", 1)},
    {FORM_MEMBER(txText), "QLineEdit", MadeWith::Dialog, kNoSpacer, box("horizontalLayout_4", 2)},
    {FORM_MEMBER(label_8), "QLabel", MadeWith::Dialog, kNoSpacer, grid("gridLayout", 9, 0, 1, 1)},
    {FORM_MEMBER(label_10), "QLabel", MadeWith::Dialog, kNoSpacer, grid("gridLayout", 9, 6, 1, 1)},
    {FORM_MEMBER(flipText), "QCheckBox", MadeWith::Dialog, kNoSpacer,
     grid("gridLayout", 4, 0, 1, 8)},
    {FORM_MEMBER(txLeftOffset), "CKwQtUnitSpinBox", MadeWith::Dialog, kNoSpacer,
     grid("gridLayout", 9, 4, 1, 1)},
    {FORM_MEMBER(label_9), "QLabel", MadeWith::Dialog, kNoSpacer, grid("gridLayout", 9, 3, 1, 1)},
    {FORM_MEMBER(txOffsetFromArc), "CKwQtUnitSpinBox", MadeWith::Dialog, kNoSpacer,
     grid("gridLayout", 9, 1, 1, 1)},
    {FORM_MEMBER(horizontalLayout_3), "QHBoxLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 7, 0, 1, 8)},
    {FORM_MEMBER(label_2), "QLabel", MadeWith::Dialog, kNoSpacer, box("horizontalLayout_3", 1)},
    {FORM_MEMBER(txTextsize), "CKwQtUnitSpinBox", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout_3", 2)},
    {FORM_MEMBER(horizontalSpacer), "QSpacerItem", MadeWith::NoParent, kSideSpacer,
     box("horizontalLayout_3", 3)},
    {FORM_MEMBER(label_3), "QLabel", MadeWith::Dialog, kNoSpacer, box("horizontalLayout_3", 4)},
    {FORM_MEMBER(txXScale), "CKwQtUnitSpinBox", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout_3", 5)},
    {FORM_MEMBER(horizontalSpacer_2), "QSpacerItem", MadeWith::NoParent, kSideSpacer,
     box("horizontalLayout_3", 6)},
    {FORM_MEMBER(label_4), "QLabel", MadeWith::Dialog, kNoSpacer, box("horizontalLayout_3", 7)},
    {FORM_MEMBER(txCharSpacing), "CKwQtUnitSpinBox", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout_3", 8)},
    {FORM_MEMBER(gridLayout_2), "QGridLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 6, 0, 1, 8)},
    {FORM_MEMBER(label_5), "QLabel", MadeWith::Dialog, kNoSpacer, grid("gridLayout_2", 0, 0, 1, 1)},
    {FORM_MEMBER(label_6), "QLabel", MadeWith::Dialog, kNoSpacer, grid("gridLayout_2", 0, 1, 1, 1)},
    {FORM_MEMBER(label_7), "QLabel", MadeWith::Dialog, kNoSpacer, grid("gridLayout_2", 0, 2, 1, 1)},
    {FORM_MEMBER(txStyle), "QComboBox", MadeWith::Dialog, kNoSpacer,
     grid("gridLayout_2", 1, 0, 1, 1)},
    {FORM_MEMBER(fontComboBox), "CKwQtFontCombobox", MadeWith::Dialog, kNoSpacer,
     grid("gridLayout_2", 1, 1, 1, 1)},
    {FORM_MEMBER(color), "CKwQtColorComboBox", MadeWith::Dialog, kNoSpacer,
     grid("gridLayout_2", 1, 2, 1, 1)},
    {FORM_MEMBER(verticalLayout_54), "QVBoxLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 8, 0, 1, 8)},
    {FORM_MEMBER(label_76), "CKwQtTitleLabel", MadeWith::Dialog, kNoSpacer,
     box("verticalLayout_54", 1)},
    {FORM_MEMBER(line_54), "QFrame", MadeWith::Dialog, kNoSpacer, box("verticalLayout_54", 2)},
    {FORM_MEMBER(verticalSpacer), "QSpacerItem", MadeWith::NoParent,
     {20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding}, grid("gridLayout", 10, 0, 1, 1)},
    {FORM_MEMBER(horizontalLayout_2), "QHBoxLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 12, 0, 1, 8)},
    {FORM_MEMBER(horizontalSpacer_3), "QSpacerItem", MadeWith::NoParent,
     {40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum}, box("horizontalLayout_2", 1)},
    {FORM_MEMBER(acceptButton), "QPushButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout_2", 2)},
    {FORM_MEMBER(ButtonCancel), "QPushButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout_2", 3)},
    {FORM_MEMBER(helpButton), "QPushButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout_2", 4)},
    {FORM_MEMBER(horizontalSpacer_4), "QSpacerItem", MadeWith::NoParent, kSideSpacer,
     grid("gridLayout", 9, 5, 1, 1)},
    {FORM_MEMBER(txRightOffset), "CKwQtUnitSpinBox", MadeWith::Dialog, kNoSpacer,
     grid("gridLayout", 9, 7, 1, 1)},
    {FORM_MEMBER(horizontalSpacer_5), "QSpacerItem", MadeWith::NoParent, kSideSpacer,
     grid("gridLayout", 9, 2, 1, 1)},
    {FORM_MEMBER(horizontalLayout), "QHBoxLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 1, 0, 1, 8)},
    {FORM_MEMBER(Btn_Align_Left), "QToolButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout", 1)},
    {FORM_MEMBER(Btn_Align_Center), "QToolButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout", 2)},
    {FORM_MEMBER(Btn_Align_Right), "QToolButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout", 3)},
    {FORM_MEMBER(Btn_Align_Fit), "QToolButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout", 4)},
    {FORM_MEMBER(line_4), "QFrame", MadeWith::Dialog, kNoSpacer, box("horizontalLayout", 5)},
    {FORM_MEMBER(Btn_Font_Bold), "QToolButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout", 6)},
    {FORM_MEMBER(Btn_Font_Italic), "QToolButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout", 7)},
    {FORM_MEMBER(Btn_Font_Underline), "QToolButton", MadeWith::Dialog, kNoSpacer,
     box("horizontalLayout", 8)},
    {FORM_MEMBER(horizontalSpacer_6), "QSpacerItem", MadeWith::NoParent, kSideSpacer,
     box("horizontalLayout", 9)},
    {FORM_MEMBER(verticalSpacer_2), "QSpacerItem", MadeWith::NoParent,
     {20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed}, grid("gridLayout", 11, 0, 1, 8)},
    {FORM_MEMBER(verticalLayout_52), "QVBoxLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 5, 0, 1, 8)},
    {FORM_MEMBER(label_74), "CKwQtTitleLabel", MadeWith::Dialog, kNoSpacer,
     box("verticalLayout_52", 1)},
    {FORM_MEMBER(line_52), "QFrame", MadeWith::Dialog, kNoSpacer, box("verticalLayout_52", 2)},
    {FORM_MEMBER(verticalLayout_51), "QVBoxLayout", MadeWith::NoParent, kNoSpacer,
     grid("gridLayout", 2, 0, 1, 8)},
    {FORM_MEMBER(label_73), "CKwQtTitleLabel", MadeWith::Dialog, kNoSpacer,
     box("verticalLayout_51", 1)},
    {FORM_MEMBER(line_51), "QFrame", MadeWith::Dialog, kNoSpacer, box("verticalLayout_51", 2)},
};

#undef FORM_MEMBER

// With standard layout and no vtable, row i must sit at offset i times the pointer size, and the
// whole struct must be one pointer per row. With 61 rows and 8-byte pointers that is 488 bytes,
// with txText, the tenth row, at offset 72. Any extra, missing or reordered member breaks one of
// these checks.
TEST(FormMembers, areDeclaredInTableOrderAndNothingElse) {
  // offsetof on a class is well defined only for standard-layout types, which is why this is
  // asserted before the offsets are trusted.
  static_assert(std::is_base_of_v<Ui_Dlg_QT_Kurvel, Ui::Dlg_QT_Kurvel>);
  static_assert(std::is_standard_layout_v<Ui_Dlg_QT_Kurvel>);
  EXPECT_FALSE(std::is_polymorphic_v<Ui_Dlg_QT_Kurvel>);
  // Equal sizes mean the derived Ui class adds no data of its own.
  EXPECT_EQ(sizeof(Ui::Dlg_QT_Kurvel), sizeof(Ui_Dlg_QT_Kurvel));
  EXPECT_EQ(sizeof(Ui_Dlg_QT_Kurvel), std::size(kMembers) * sizeof(void*));
  for (std::size_t index = 0; index < std::size(kMembers); ++index)
    EXPECT_EQ(kMembers[index].offset, index * sizeof(void*)) << kMembers[index].name;
}

// A widget is found through the QWidgetItem that wraps it, so it goes through the QWidget overload
// of indexOf; a nested layout or a spacer is itself the QLayoutItem. The result is -1 when the
// item is not in that layout.
int indexIn(QLayout* layout, const FormItem& item) {
  if (item.widget)
    return layout->indexOf(item.widget);
  return layout->indexOf(item.layout ? static_cast<QLayoutItem*>(item.layout) : item.spacer);
}

// Maps the table's MadeWith to the expected Qt parent: the dialog, the form's widget, or null for
// nested layouts and spacers.
QWidget* parentMadeWith(MadeWith madeWith, QDialog* dialog, const Ui_Dlg_QT_Kurvel& form) {
  switch (madeWith) {
  case MadeWith::Dialog:
    return dialog;
  case MadeWith::Widget:
    return form.widget;
  case MadeWith::NoParent:
    break;
  }
  return nullptr;
}

void expectKindAndParent(const Member& member, const FormItem& item, QWidget* parent,
                         QLayout* insertedInto) {
  if (item.spacer) {
    EXPECT_STREQ(member.className, "QSpacerItem");
    EXPECT_EQ(item.spacer->sizeHint(), QSize(member.spacer.width, member.spacer.height));
    EXPECT_EQ(item.spacer->sizePolicy().horizontalPolicy(), member.spacer.horizontal);
    EXPECT_EQ(item.spacer->sizePolicy().verticalPolicy(), member.spacer.vertical);
    return;
  }
  ASSERT_NE(item.object, nullptr);
  EXPECT_EQ(item.object->objectName(), QString::fromLatin1(member.name));
  EXPECT_STREQ(item.object->metaObject()->className(), member.className);
  // A widget must have exactly the expected parent and must not be a separate window.
  if (item.widget) {
    EXPECT_EQ(item.widget->parentWidget(), parent);
    EXPECT_EQ(item.widget->windowType(), Qt::Widget);
    return;
  }
  // A layout made with a widget must be installed as that widget's layout. One made without a
  // parent is reparented to the layout that it is added to.
  if (parent) {
    EXPECT_EQ(item.layout->parent(), parent);
    EXPECT_EQ(parent->layout(), item.layout);
  } else {
    // Made without a parent, it belongs to the layout that it is inserted into.
    EXPECT_EQ(item.layout->parent(), insertedInto);
  }
}

void expectPlace(const Place& place, const FormItem& item, QLayout* layout) {
  const int index = indexIn(layout, item);
  ASSERT_GE(index, 0) << "not in " << place.layout;
  // Each item must carry the default empty alignment, not one set by the form.
  EXPECT_EQ(layout->itemAt(index)->alignment(), Qt::Alignment());
  if (auto* gridLayout = qobject_cast<QGridLayout*>(layout)) {
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    gridLayout->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, place.row);
    EXPECT_EQ(column, place.column);
    EXPECT_EQ(rowSpan, place.rowSpan);
    EXPECT_EQ(columnSpan, place.columnSpan);
    return;
  }
  auto* boxLayout = qobject_cast<QBoxLayout*>(layout);
  ASSERT_NE(boxLayout, nullptr);
  // The layout index counts from 0 and the table from 1, so txText at position 2 of
  // horizontalLayout_4 must be at index 1.
  EXPECT_EQ(index + 1, place.position) << "position in " << place.layout;
  // The box layouts must keep a stretch of 0 for every item.
  EXPECT_EQ(boxLayout->stretch(index), 0);
}

TEST_F(FormTest, everyMemberHasItsClassParentAndPlace) {
  // Counts the table's rows per layout, so afterwards a layout holding any item that the table
  // lacks fails the count check.
  std::map<std::string, int> itemsPerLayout;
  // Widgets grouped under their expected parent in table order; QObject::children keeps insertion
  // order, so matching lists show that setupUi created them in declaration order.
  std::map<QWidget*, QStringList> childrenInCreationOrder;
  for (const Member& member : kMembers) {
    SCOPED_TRACE(member.name);
    const FormItem item = member.item(m_form);
    QWidget* parent = parentMadeWith(member.madeWith, m_dialog.get(), m_form);
    QLayout* layout = member.place.layout ? child<QLayout>(member.place.layout) : nullptr;
    expectKindAndParent(member, item, parent, layout);
    if (item.widget)
      childrenInCreationOrder[parent] << QString::fromLatin1(member.name);
    if (!member.place.layout)
      continue;
    ASSERT_NE(layout, nullptr) << member.place.layout;
    ++itemsPerLayout[member.place.layout];
    expectPlace(member.place, item, layout);
  }
  for (const auto& [layoutName, items] : itemsPerLayout)
    EXPECT_EQ(child<QLayout>(layoutName.c_str())->count(), items) << layoutName;
  for (const auto& [parent, members] : childrenInCreationOrder) {
    QStringList children;
    // Only widget children are compared, so layouts and other non-widget objects under the same
    // parent do not shift the order.
    for (QObject* object : parent->children())
      if (object->isWidgetType())
        children << object->objectName();
    EXPECT_EQ(children, members) << "children of " << parent->objectName().toStdString();
  }
}

// The size comes from setupUi before any showing. The grid's 13 rows and 8 columns match the
// table's placements, for example horizontalLayout_2 at row 12 spanning all 8 columns.
TEST_F(FormTest, hasItsSizeAndAThirteenByEightGrid) {
  EXPECT_EQ(m_dialog->size(), QSize(407, 383));
  EXPECT_EQ(m_form.gridLayout->rowCount(), 13);
  EXPECT_EQ(m_form.gridLayout->columnCount(), 8);
}

// Properties whose QVariant compares as is; a pixmap or an icon is given by its file.
struct PropertyRow {
  const char* member;
  const char* property;
  QVariant expected;
};

// The same stretch is applied on both axes, 0 unless given.
QSizePolicy sizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical,
                       int stretch = 0) {
  QSizePolicy policy(horizontal, vertical);
  policy.setHorizontalStretch(stretch);
  policy.setVerticalStretch(stretch);
  return policy;
}

const QString kImages = QStringLiteral(":/images/_resources/");

// Builds a new list on each call: 39 literal rows, plus 4 generated rows for each of the 7 tool
// buttons and 2 for each of the 3 push buttons, 73 in all.
std::vector<PropertyRow> propertyRows() {
  const QSize radioMinimum(0, 18);
  // The picture labels are fixed on both axes with a stretch of 20 in each direction.
  const QSizePolicy pictureLabel = sizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed, 20);
  const QSizePolicy fixed = sizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  const QSizePolicy title = sizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const QSize comboMinimum(125, 0);
  // The width is pinned to 125 while the height keeps Qt's maximum.
  const QSize comboMaximum(125, QWIDGETSIZE_MAX);
  const QVariant hLine = QVariant::fromValue(QFrame::HLine);
  const QVariant sunken = QVariant::fromValue(QFrame::Sunken);
  std::vector<PropertyRow> rows = {
      {"convex", "minimumSize", radioMinimum},
      {"convex", "checked", true},
      {"concave", "minimumSize", radioMinimum},
      {"concave", "checked", false},
      {"radioOutward", "checked", false},
      {"radioInward", "checked", false},
      {"flipText", "checked", false},
      {"txText", "text", QString()},
      {"label_2", "sizePolicy", pictureLabel},
      {"label_2", "pixmap", kImages + "height_16.png"},
      {"label_2", "scaledContents", true},
      {"label_3", "sizePolicy", pictureLabel},
      {"label_3", "pixmap", kImages + "width_16.png"},
      {"label_3", "scaledContents", true},
      {"label_4", "sizePolicy", pictureLabel},
      {"label_4", "pixmap", kImages + "tracking_16.png"},
      {"label_4", "scaledContents", true},
      {"txStyle", "sizePolicy", fixed},
      {"txStyle", "minimumSize", comboMinimum},
      {"txStyle", "maximumSize", comboMaximum},
      {"txStyle", "count", 0},
      {"fontComboBox", "sizePolicy", fixed},
      {"fontComboBox", "minimumSize", comboMinimum},
      {"fontComboBox", "maximumSize", QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)},
      {"fontComboBox", "sizeAdjustPolicy", QVariant::fromValue(QComboBox::AdjustToContents)},
      {"color", "sizePolicy", fixed},
      {"color", "minimumSize", comboMinimum},
      {"color", "maximumSize", comboMaximum},
      {"label_73", "sizePolicy", title},
      {"label_74", "sizePolicy", title},
      {"label_76", "sizePolicy", title},
      {"line_51", "frameShape", hLine},
      {"line_51", "frameShadow", sunken},
      {"line_52", "frameShape", hLine},
      {"line_52", "frameShadow", sunken},
      {"line_54", "frameShape", hLine},
      {"line_54", "frameShadow", sunken},
      {"line_4", "frameShape", QVariant::fromValue(QFrame::VLine)},
      {"line_4", "frameShadow", sunken},
  };
  struct ToolButton {
    const char* member;
    const char* image;
    // True only for the four alignment buttons, which are the only auto-exclusive ones.
    bool alignment;
    // Only Btn_Align_Center starts checked.
    bool checked;
  };
  const ToolButton toolButtons[] = {
      {"Btn_Align_Left", "Mtext_leftaligned.png", true, false},
      {"Btn_Align_Center", "Mtext_center.png", true, true},
      {"Btn_Align_Right", "Mtext_rightaligned.png", true, false},
      {"Btn_Align_Fit", "Mtext_justified.png", true, false},
      {"Btn_Font_Bold", "mtext_bold.png", false, false},
      {"Btn_Font_Italic", "mtext_italic.png", false, false},
      {"Btn_Font_Underline", "mtext_underline.png", false, false},
  };
  for (const ToolButton& button : toolButtons) {
    rows.push_back({button.member, "icon", kImages + button.image});
    rows.push_back({button.member, "checkable", true});
    rows.push_back({button.member, "autoExclusive", button.alignment});
    rows.push_back({button.member, "checked", button.checked});
  }
  const std::pair<const char*, const char*> pushButtons[] = {
      {"acceptButton", "ok.png"}, {"ButtonCancel", "cancel.png"}, {"helpButton", "help.png"}};
  for (const auto& [member, image] : pushButtons) {
    rows.push_back({member, "icon", kImages + image});
    // None of the three push buttons is marked as the default button by the form.
    rows.push_back({member, "default", false});
  }
  return rows;
}

QImage comparable(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// A pixmap loaded from the file, or an icon that holds the file for any size, in mode Normal and
// state Off only.
void expectImageOf(const QVariant& actual, const QString& path) {
  // Both through QPixmap, which premultiplies the alpha on the way in.
  const QImage file = comparable(QPixmap(path).toImage());
  // A null image means that the resource is missing or unreadable, so the comparisons below would
  // mean nothing.
  ASSERT_FALSE(file.isNull()) << path.toStdString();
  if (actual.userType() == QMetaType::QPixmap) {
    EXPECT_TRUE(comparable(actual.value<QPixmap>().toImage()) == file) << path.toStdString();
    return;
  }
  ASSERT_EQ(actual.userType(), QMetaType::QIcon);
  const QIcon icon = actual.value<QIcon>();
  // Exactly one size, the file's own, in Normal and Off, and nothing for On or Disabled: the icon
  // holds this file once and nothing else.
  EXPECT_EQ(icon.availableSizes(QIcon::Normal, QIcon::Off), QList<QSize>{file.size()});
  EXPECT_TRUE(icon.availableSizes(QIcon::Normal, QIcon::On).isEmpty());
  EXPECT_TRUE(icon.availableSizes(QIcon::Disabled, QIcon::Off).isEmpty());
  EXPECT_TRUE(comparable(icon.pixmap(file.size()).toImage()) == file) << path.toStdString();
}

// Size policies are spelled out with their stretches and height-for-width flag, since those take
// part in equality; enumerations print as their type name and integer value.
std::string describe(const QVariant& value) {
  QString text;
  if (value.userType() == QMetaType::QSizePolicy) {
    const auto policy = value.value<QSizePolicy>();
    QDebug(&text).nospace() << policy << " stretch " << policy.horizontalStretch() << "/"
                            << policy.verticalStretch() << " height for width "
                            << policy.hasHeightForWidth();
  } else if (QMetaType::typeFlags(value.userType()) & QMetaType::IsEnumeration) {
    text = QStringLiteral("%1 %2").arg(value.typeName()).arg(value.toInt());
  } else {
    QDebug(&text) << value;
  }
  return text.toStdString();
}

TEST_F(FormTest, widgetsHoldTheirPropertiesAndStartingState) {
  for (const PropertyRow& row : propertyRows()) {
    SCOPED_TRACE(std::string(row.member) + " " + row.property);
    QWidget* widget = child(row.member);
    ASSERT_NE(widget, nullptr);
    const QVariant actual = widget->property(row.property);
    // An invalid variant means the class has no property of that name, so a misspelt row fails
    // here instead of as a confusing value mismatch.
    ASSERT_TRUE(actual.isValid()) << "no such property";
    // Pixmaps and icons are checked by their pixels against the file that the row names, since the
    // variants themselves are not compared.
    if (actual.userType() == QMetaType::QPixmap || actual.userType() == QMetaType::QIcon)
      expectImageOf(actual, row.expected.toString());
    else
      EXPECT_TRUE(actual == row.expected)
          << describe(actual) << " instead of " << describe(row.expected);
  }
}

// The spin-box settings besides those that all six share; std::nullopt where the box keeps the
// value that it starts with.
struct SpinBoxRow {
  const char* member;
  // Only the horizontal policy varies between the boxes; the vertical one is Fixed for all six.
  QSizePolicy::Policy horizontalPolicy;
  std::optional<double> minimum;
  std::optional<double> singleStep;
  std::optional<double> value;
  bool enabled;
  // std::nullopt keeps the hints of a freshly made box; only txTextsize sets them explicitly.
  std::optional<Qt::InputMethodHints> inputMethodHints;
};

// For example, txCharSpacing takes a minimum of 0.2, a step of 0.1 and a starting value of 1.0.
// The three offset boxes keep their defaults, and the left and right ones start disabled.
const SpinBoxRow kSpinBoxes[] = {
    {"txTextsize", QSizePolicy::Minimum, std::nullopt, 0.1, std::nullopt, true, Qt::ImhNone},
    {"txXScale", QSizePolicy::Maximum, 0.1, 0.1, 1.0, true, std::nullopt},
    {"txCharSpacing", QSizePolicy::Maximum, 0.2, 0.1, 1.0, true, std::nullopt},
    {"txOffsetFromArc", QSizePolicy::Maximum, std::nullopt, std::nullopt, std::nullopt, true,
     std::nullopt},
    {"txLeftOffset", QSizePolicy::Maximum, std::nullopt, std::nullopt, std::nullopt, false,
     std::nullopt},
    {"txRightOffset", QSizePolicy::Maximum, std::nullopt, std::nullopt, std::nullopt, false,
     std::nullopt},
};

TEST_F(FormTest, spinBoxesHoldTheirSettings) {
  // A default-made box gives the baseline for every field that a row leaves as std::nullopt.
  const CKwQtUnitSpinBox fresh;
  // The boxes whose minimum the form leaves take no negative value.
  EXPECT_DOUBLE_EQ(fresh.minimum(), 0.0);
  for (const SpinBoxRow& row : kSpinBoxes) {
    SCOPED_TRACE(row.member);
    auto* box = child<CKwQtUnitSpinBox>(row.member);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->unitType(), 0);
    EXPECT_EQ(box->isEnabled(), row.enabled);
    QSizePolicy policy = sizePolicy(row.horizontalPolicy, QSizePolicy::Fixed);
    // The height-for-width flag is taken from a fresh box, because the form leaves it as the box's
    // class sets it.
    policy.setHeightForWidth(fresh.sizePolicy().hasHeightForWidth());
    EXPECT_EQ(box->sizePolicy(), policy) << describe(box->sizePolicy());
    EXPECT_EQ(box->minimumSize(), QSize(80, 0));
    EXPECT_EQ(box->maximumSize(), QSize(80, QWIDGETSIZE_MAX));
    EXPECT_EQ(box->inputMethodHints(), row.inputMethodHints.value_or(fresh.inputMethodHints()));
    EXPECT_EQ(box->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(box->decimals(), 4);
    EXPECT_DOUBLE_EQ(box->minimum(), row.minimum.value_or(fresh.minimum()));
    EXPECT_DOUBLE_EQ(box->maximum(), 1e9);
    EXPECT_DOUBLE_EQ(box->singleStep(), row.singleStep.value_or(fresh.singleStep()));
    EXPECT_DOUBLE_EQ(box->value(), row.value.value_or(fresh.value()));
    EXPECT_EQ(box->specialValueText(), QString());
  }
}

TEST_F(FormTest, colourBoxHoldsTheShortList) {
  // ByLayer and ByBlock must come first, then the indices 1 to 7. Each entry's item data is
  // compared, not its shown text.
  const int byLayer = OdCmColor::kByLayer;
  const int byBlock = OdCmColor::kByBlock;
  const QList<int> shortList = {byLayer, byBlock, 1, 2, 3, 4, 5, 6, 7};
  QList<int> listed;
  for (int entry = 0; entry < m_form.color->count(); ++entry)
    listed << m_form.color->itemData(entry).toInt();
  EXPECT_EQ(listed, shortList);
}

// Every text that retranslateUi sets, in its order; a null source is the empty text, set
// without translation. An empty member is the dialog.
struct TextRow {
  const char* member;
  const char* property;
  const char* source;
};

const TextRow kTexts[] = {
    {"", "windowTitle", "Curved Text"},
    {"radioOutward", "text", "Outward from the center"},
    {"convex", "text", "&Convex side"},
    {"radioInward", "text", "Inward to the center"},
    {"concave", "text", "C&oncave side"},
    {"label", "text", "&Text:"},
    {"label_8", "text", "&Arc:"},
    {"label_10", "text", "&Right:"},
    {"flipText", "text", "&Flip text"},
    {"label_9", "text", "L&eft:"},
    {"label_2", "toolTip", "Text height"},
    {"label_2", "text", nullptr},
    {"txTextsize", "specialValueText", nullptr},
    {"label_3", "toolTip", "Width factor"},
    {"label_3", "text", nullptr},
    {"label_4", "toolTip", "Characters spacing"},
    {"label_4", "text", nullptr},
    {"label_5", "text", "Text&Style"},
    {"label_6", "text", "&Font"},
    {"label_7", "text", "&LineColor"},
    {"label_76", "text", "Offset from"},
    {"acceptButton", "text", "&OK"},
    {"ButtonCancel", "text", "&Cancel"},
    {"helpButton", "text", "&Help"},
    {"Btn_Align_Left", "toolTip", "Align to the left"},
    {"Btn_Align_Left", "text", nullptr},
    {"Btn_Align_Center", "toolTip", "Center along the arc"},
    {"Btn_Align_Center", "text", nullptr},
    {"Btn_Align_Right", "toolTip", "Align to the right"},
    {"Btn_Align_Right", "text", nullptr},
    {"Btn_Align_Fit", "toolTip", "Fit along the arc"},
    {"Btn_Align_Fit", "text", nullptr},
    {"Btn_Font_Bold", "toolTip", "Bold"},
    {"Btn_Font_Bold", "text", nullptr},
    {"Btn_Font_Italic", "toolTip", "Italic"},
    {"Btn_Font_Italic", "text", nullptr},
    {"Btn_Font_Underline", "toolTip", "Underline"},
    {"Btn_Font_Underline", "text", nullptr},
    {"label_74", "text", "Text formatting"},
    {"label_73", "text", "Text settings"},
};

TEST(FormTexts, everyTextIsTranslatedInTheFormsContext) {
  KurvelTest::MarkingTranslator translator;
  // Earlier requests are dropped, so the list read after setupUi holds only what setupUi itself
  // asked for.
  translator.forget();  // what the application itself asked on the language change
  QDialog dialog;
  Ui::Dlg_QT_Kurvel form;
  form.setupUi(&dialog);
  const QStringList requests = translator.requests();

  QStringList expectedRequests;
  for (const TextRow& row : kTexts) {
    SCOPED_TRACE(std::string(row.member) + " " + row.property);
    // An empty member name stands for the dialog itself.
    QObject* object = *row.member ? dialog.findChild<QObject*>(row.member) : &dialog;
    ASSERT_NE(object, nullptr);
    const QString shown = object->property(row.property).toString();
    // A null source must show as empty text and must add no translation request to the expected
    // list.
    if (!row.source) {
      EXPECT_EQ(shown, QString());
      continue;
    }
    EXPECT_EQ(shown, KurvelTest::MarkingTranslator::marked(row.source));
    // Each request is expected with the form's context, no disambiguation and a count of -1, in
    // kTexts order, so the list comparison also checks the order in which retranslateUi sets the
    // texts.
    expectedRequests << QStringLiteral("Dlg_QT_Kurvel | %1 | (none) | -1").arg(row.source);
  }
  EXPECT_EQ(requests, expectedRequests);
}

// A widget of the member's class as Qt and the host make it, on a dialog of its own.
QWidget* freshWidget(const QByteArray& className, QWidget* parent) {
  // Built once and keyed by class name; each maker parents the new widget to the given dialog,
  // which deletes it.
  static const std::map<QByteArray, QWidget* (*)(QWidget*)> kMakers = {
      {"QWidget", [](QWidget* p) -> QWidget* { return new QWidget(p); }},
      {"QRadioButton", [](QWidget* p) -> QWidget* { return new QRadioButton(p); }},
      {"QLabel", [](QWidget* p) -> QWidget* { return new QLabel(p); }},
      {"QLineEdit", [](QWidget* p) -> QWidget* { return new QLineEdit(p); }},
      {"QCheckBox", [](QWidget* p) -> QWidget* { return new QCheckBox(p); }},
      {"CKwQtUnitSpinBox", [](QWidget* p) -> QWidget* { return new CKwQtUnitSpinBox(p); }},
      {"QComboBox", [](QWidget* p) -> QWidget* { return new QComboBox(p); }},
      {"CKwQtFontCombobox", [](QWidget* p) -> QWidget* { return new CKwQtFontCombobox(p); }},
      {"CKwQtColorComboBox", [](QWidget* p) -> QWidget* { return new CKwQtColorComboBox(p); }},
      {"CKwQtTitleLabel", [](QWidget* p) -> QWidget* { return new CKwQtTitleLabel(p); }},
      {"QFrame", [](QWidget* p) -> QWidget* { return new QFrame(p); }},
      {"QPushButton", [](QWidget* p) -> QWidget* { return new QPushButton(p); }},
      {"QToolButton", [](QWidget* p) -> QWidget* { return new QToolButton(p); }},
  };
  const auto maker = kMakers.find(className);
  // An unknown class name gives null, which the caller asserts on.
  return maker == kMakers.end() ? nullptr : maker->second(parent);
}

// Gives a fresh box exactly the settings of its spin-box row, leaving std::nullopt fields at the
// box's own values.
void applySpinBoxRow(const SpinBoxRow& row, CKwQtUnitSpinBox& box) {
  box.setEnabled(row.enabled);
  box.setSizePolicy(sizePolicy(row.horizontalPolicy, QSizePolicy::Fixed));
  box.setMinimumSize(80, 0);
  box.setMaximumSize(80, QWIDGETSIZE_MAX);
  if (row.inputMethodHints)
    box.setInputMethodHints(*row.inputMethodHints);
  box.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box.setButtonSymbols(QAbstractSpinBox::NoButtons);
  box.setDecimals(4);
  if (row.minimum)
    box.setMinimum(*row.minimum);
  box.setMaximum(1e9);
  if (row.singleStep)
    box.setSingleStep(*row.singleStep);
  // The value is set after the range, so it is held against the final minimum and maximum rather
  // than the defaults.
  if (row.value)
    box.setValue(*row.value);
}

// A widget given everything that the tables give its member, images aside.
void applyTables(const char* member, QWidget& widget) {
  for (const PropertyRow& row : propertyRows())
    if (qstrcmp(row.member, member) == 0)
      widget.setProperty(row.property, row.expected);
  for (const SpinBoxRow& row : kSpinBoxes)
    if (qstrcmp(row.member, member) == 0)
      applySpinBoxRow(row, static_cast<CKwQtUnitSpinBox&>(widget));
  for (const TextRow& row : kTexts)
    if (qstrcmp(row.member, member) == 0)
      widget.setProperty(row.property, QString::fromUtf8(row.source));
}

// Properties that follow from where the layout puts a widget, and the images, which the
// property table compares by their pictures.
bool followsFromLayoutOrIsAnImage(const char* property) {
  // Built once on first use; the pixmap and icon properties are compared by pixels in the property
  // test instead.
  static const QSet<QByteArray> kSkipped = {
      "objectName", "geometry",      "frameGeometry", "frameSize",       "size",
      "width",      "height",        "rect",          "childrenRect",    "childrenRegion",
      "sizeHint",   "minimumSizeHint", "pixmap",      "icon"};
  return kSkipped.contains(property);
}

// Every property of each form widget must equal that of a fresh widget of the same class given
// only the table values. Any difference names a property that the form sets and the tables lack,
// or a table value that the form does not set.
TEST_F(FormTest, setsNoPropertyBeyondItsTables) {
  QDialog freshDialog;
  for (const Member& member : kMembers) {
    const FormItem item = member.item(m_form);
    // Layouts and spacers have no widget and are skipped.
    if (!item.widget)
      continue;
    SCOPED_TRACE(member.name);
    QWidget* fresh = freshWidget(member.className, &freshDialog);
    ASSERT_NE(fresh, nullptr) << member.className;
    applyTables(member.name, *fresh);
    const QMetaObject* meta = item.widget->metaObject();
    QStringList differing;
    for (int index = 0; index < meta->propertyCount(); ++index) {
      const QMetaProperty property = meta->property(index);
      // Both values are read through the same meta-property, so a subclass's own properties are
      // compared too.
      if (!followsFromLayoutOrIsAnImage(property.name()) &&
          !(property.read(item.widget) == property.read(fresh)))
        differing << QString::fromLatin1(property.name());
    }
    EXPECT_EQ(differing, QStringList());
  }
}

TEST_F(FormTest, labelsHaveTheirBuddiesAndNoOthers) {
  const std::map<QString, QString> buddies = {
      {"label", "txText"},    {"label_8", "txOffsetFromArc"}, {"label_10", "txRightOffset"},
      {"label_9", "txLeftOffset"}, {"label_5", "txStyle"},   {"label_6", "fontComboBox"},
      {"label_7", "color"},
  };
  // Labels not in the map, such as the picture labels label_2 to label_4, must have no buddy at
  // all.
  for (QLabel* label : m_dialog->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString());
    const auto buddy = buddies.find(label->objectName());
    if (buddy == buddies.end()) {
      EXPECT_EQ(label->buddy(), nullptr);
      continue;
    }
    ASSERT_NE(label->buddy(), nullptr);
    EXPECT_EQ(label->buddy()->objectName(), buddy->second);
  }
}

// Layout metrics that no Qt style uses, so that a layout that keeps Qt's defaults shows them
// and one given values of its own stands out.
class DistinctLayoutMetrics : public QProxyStyle {
public:
  // Values picked only to differ from what Qt would give.
  static constexpr int kSpacing = 7;
  static constexpr int kMargin = 13;

  // Both spacing metrics return 7 and all four margins 13; every other metric comes from the base
  // style.
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
      return kSpacing;
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
      return kMargin;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

TEST(FormLayouts, keepQtsSpacingAndMarginsButWhereTheFormSetsThem) {
  DistinctLayoutMetrics style;  // outlives the widgets that use it
  QDialog dialog;
  Ui::Dlg_QT_Kurvel form;
  form.setupUi(&dialog);
  // The style is applied after setupUi; layouts ask the style only where no spacing or margin of
  // their own is set, so the values read below show which ones the form set.
  dialog.setStyle(&style);
  // Set on form.widget as well, because setting a style on a parent does not reach its existing
  // children.
  form.widget->setStyle(&style);
  constexpr int kStyle = DistinctLayoutMetrics::kSpacing;
  constexpr int kTopLevel = DistinctLayoutMetrics::kMargin;
  // A nested layout's default margins are none; its default spacing is its parent layout's.
  const QMargins nested(0, 0, 0, 0);
  struct Metrics {
    const char* layout;
    int spacing;
    QMargins margins;
  };
  const Metrics layouts[] = {
      {"gridLayout", kStyle, QMargins(kTopLevel, kTopLevel, kTopLevel, kTopLevel)},
      {"gridLayout_3", 6, QMargins(6, 6, 6, 6)},
      {"horizontalLayout_4", kStyle, nested},
      {"horizontalLayout_3", kStyle, nested},
      {"gridLayout_2", kStyle, nested},
      {"verticalLayout_54", 2, nested},
      {"horizontalLayout_2", kStyle, nested},
      {"horizontalLayout", kStyle, nested},
      {"verticalLayout_52", 2, nested},
      {"verticalLayout_51", 2, nested},
  };
  for (const Metrics& metrics : layouts) {
    SCOPED_TRACE(metrics.layout);
    auto* layout = dialog.findChild<QLayout*>(metrics.layout);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->spacing(), metrics.spacing);
    EXPECT_EQ(layout->contentsMargins(), metrics.margins);
  }
}

TEST(FormNaming, unnamedDialogIsNamedAndNamedOneKeepsItsName) {
  struct Case {
    const char* meaning;
    const char* givenName;
    const char* nameAfterSetup;
  };
  const Case cases[] = {
      {"an unnamed dialog takes the form's name", "", "Dlg_QT_Kurvel"},
      {"a named dialog keeps its name", "kurvelEditor", "kurvelEditor"},
  };
  // setupUi names the dialog only when it has no object name yet.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    QDialog dialog;
    dialog.setObjectName(QString::fromLatin1(c.givenName));
    Ui::Dlg_QT_Kurvel form;
    form.setupUi(&dialog);
    EXPECT_EQ(dialog.objectName(), QString::fromLatin1(c.nameAfterSetup));
  }
}

// The form members that can take the keyboard focus, in the order of the focus chain.
QStringList focusChainMembers(QDialog* dialog) {
  QStringList members;
  // Walks the chain from the dialog until it comes back to it, keeping named widgets that can take
  // focus and skipping Qt's own children whose names start with "qt_". Disabled widgets stay in
  // the list, since only the focus policy is tested.
  for (QWidget* widget = dialog->nextInFocusChain(); widget != dialog;
       widget = widget->nextInFocusChain()) {
    const QString name = widget->objectName();
    if (widget->focusPolicy() != Qt::NoFocus && !name.isEmpty() && !name.startsWith("qt_"))
      members << name;
  }
  return members;
}

// Where Tab takes the focus from the focused widget on, until it comes back to a widget seen.
QStringList tabStops() {
  QStringList stops;
  QWidget* focused = QApplication::focusWidget();
  // Stops when the focus comes back to a name already seen or when nothing has the focus, so it
  // relies on the object names being unique.
  while (focused && !stops.contains(focused->objectName())) {
    stops << focused->objectName();
    QTest::keyClick(focused, Qt::Key_Tab);
    focused = QApplication::focusWidget();
  }
  return stops;
}

TEST_F(FormTest, focusChainFollowsMemberOrder) {
  // The focusable members in table order, which shows that the form sets no tab order of its own.
  const QStringList memberOrder = {
      "radioOutward",     "convex",          "radioInward",     "concave",
      "txText",           "flipText",        "txLeftOffset",    "txOffsetFromArc",
      "txTextsize",       "txXScale",        "txCharSpacing",   "txStyle",
      "fontComboBox",     "color",           "acceptButton",    "ButtonCancel",
      "helpButton",       "txRightOffset",   "Btn_Align_Left",  "Btn_Align_Center",
      "Btn_Align_Right",  "Btn_Align_Fit",   "Btn_Font_Bold",   "Btn_Font_Italic",
      "Btn_Font_Underline"};
  EXPECT_EQ(focusChainMembers(m_dialog.get()), memberOrder);
}

// Tab follows the focus chain, but Qt stops only once in each set of auto-exclusive buttons:
// at the radio button that took the focus when the dialog opened, and at the first alignment
// button.
TEST(FormTabKey, stopsInMemberOrderPassingOverDisabledOffsets) {
  struct Case {
    const char* meaning;
    bool offsetsEnabled;
    QStringList stops;
  };
  // radioOutward is the only radio stop because it took the focus when the dialog opened.
  const QStringList head = {"radioOutward", "txText", "flipText"};
  const QStringList middle = {"txOffsetFromArc", "txTextsize",   "txXScale",
                              "txCharSpacing",   "txStyle",      "fontComboBox",
                              "color",           "acceptButton", "ButtonCancel",
                              "helpButton"};
  const QStringList tail = {"Btn_Align_Left", "Btn_Font_Bold", "Btn_Font_Italic",
                            "Btn_Font_Underline"};
  // With the offsets enabled, txLeftOffset falls between flipText and txOffsetFromArc and
  // txRightOffset after helpButton, where the focus chain puts them.
  const Case cases[] = {
      {"offset fields disabled, as the form leaves them", false, head + middle + tail},
      {"offset fields enabled", true,
       head + QStringList{"txLeftOffset"} + middle + QStringList{"txRightOffset"} + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    QDialog dialog;
    Ui::Dlg_QT_Kurvel form;
    form.setupUi(&dialog);
    // Set before the dialog is shown, so the first Tab already sees the final enabled state.
    form.txLeftOffset->setEnabled(c.offsetsEnabled);
    form.txRightOffset->setEnabled(c.offsetsEnabled);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(tabStops(), c.stops);
  }
}

TEST_F(FormTest, typedWidthFactorBelowItsMinimumIsNotTaken) {
  showDialog();
  CKwQtUnitSpinBox* box = m_form.txXScale;
  box->setFocus();
  // Selecting all first makes the typed text replace the shown value instead of adding to it.
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("0.05"));
  QTest::keyClick(box, Qt::Key_Return);
  // 0.05 is below the 0.1 minimum; whether the box refuses the keys or clamps on Return, both its
  // value and its text must end at or above 0.1.
  EXPECT_GE(box->value(), 0.1);
  EXPECT_GE(box->text().toDouble(), 0.1);
}

// Without button groups all four radios share the parent widget, so Qt's auto-exclusivity makes
// them one set: clicking convex, for instance, unchecks radioOutward.
TEST_F(FormTest, radioButtonsShareOneExclusiveSetInTheBareForm) {
  showDialog();
  QRadioButton* const radios[] = {m_form.radioOutward, m_form.convex, m_form.radioInward,
                                  m_form.concave};
  for (QRadioButton* clicked : radios) {
    SCOPED_TRACE(clicked->objectName().toStdString());
    QTest::mouseClick(clicked, Qt::LeftButton);
    for (QRadioButton* radio : radios)
      EXPECT_EQ(radio->isChecked(), radio == clicked) << radio->objectName().toStdString();
  }
}

// Qt looks for the partners of an auto-exclusive button among all buttons below its parent,
// so in the bare form the alignment buttons would count the checked radio button of `widget`
// as one of theirs. The dialog puts the radio buttons into button groups, which takes them out.
TEST_F(FormTest, alignmentButtonsAreExclusiveAndStayChecked) {
  // The groups are parented to the dialog, so they are deleted with it.
  auto* sides = new QButtonGroup(m_dialog.get());
  sides->addButton(m_form.convex);
  sides->addButton(m_form.concave);
  auto* directions = new QButtonGroup(m_dialog.get());
  directions->addButton(m_form.radioOutward);
  directions->addButton(m_form.radioInward);
  showDialog();
  QToolButton* const alignments[] = {m_form.Btn_Align_Left, m_form.Btn_Align_Center,
                                     m_form.Btn_Align_Right, m_form.Btn_Align_Fit};
  EXPECT_TRUE(m_form.Btn_Align_Center->isChecked());
  for (QToolButton* clicked : alignments) {
    SCOPED_TRACE(clicked->objectName().toStdString());
    // Each button is clicked twice; the second click on an already checked auto-exclusive button
    // must leave it checked.
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(clicked, Qt::LeftButton);
      for (QToolButton* button : alignments)
        EXPECT_EQ(button->isChecked(), button == clicked) << button->objectName().toStdString();
    }
  }
}

TEST_F(FormTest, fontStyleButtonsToggleIndependently) {
  showDialog();
  QToolButton* const styles[] = {m_form.Btn_Font_Bold, m_form.Btn_Font_Italic,
                                 m_form.Btn_Font_Underline};
  bool expected[] = {false, false, false};
  // Clicks bold, italic, underline, bold, underline; tracing the toggles, italic ends checked and
  // the other two unchecked.
  const int clicks[] = {0, 1, 2, 0, 2};
  for (int clicked : clicks) {
    QTest::mouseClick(styles[clicked], Qt::LeftButton);
    expected[clicked] = !expected[clicked];
    for (int style = 0; style < 3; ++style)
      EXPECT_EQ(styles[style]->isChecked(), expected[style]) << "after clicking " << clicked;
    // Center stays checked throughout, so the style buttons are outside the alignment set.
    EXPECT_TRUE(m_form.Btn_Align_Center->isChecked());
  }
}

TEST_F(FormTest, pictureWidgetsShowTheirTooltipOnHover) {
  showDialog();
  for (const TextRow& row : kTexts) {
    if (qstrcmp(row.property, "toolTip") != 0)
      continue;
    SCOPED_TRACE(row.member);
    QWidget* widget = child(row.member);
    ASSERT_NE(widget, nullptr);
    const QString toolTip = QString::fromUtf8(row.source);
    const QPoint centre = widget->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &hover);
    // qWaitFor polls until the tooltip shows the expected text or its timeout ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == toolTip; }))
        << "shows " << QToolTip::text().toStdString();
    // Hidden before the next widget, so a tooltip left over from the previous one cannot satisfy
    // the wait.
    QToolTip::hideText();
  }
}

// The signals of an object that reach a receiver other than the object itself (some Qt widgets
// wire their own signals to their own slots). Disconnecting reports whether there was anything
// to disconnect.
QStringList signalsReachingOthers(QObject* object) {
  QStringList connected;
  const QMetaObject* meta = object->metaObject();
  // Starts after QObject's own methods, so destroyed and objectNameChanged are never counted.
  for (int method = QObject::staticMetaObject.methodCount(); method < meta->methodCount();
       ++method) {
    const QMetaMethod signal = meta->method(method);
    if (signal.methodType() != QMetaMethod::Signal)
      continue;
    // Connections from the object to itself are removed first; the disconnect with a null receiver
    // then returns true only if a connection to another receiver was left.
    QObject::disconnect(object, signal, object, QMetaMethod());
    if (QObject::disconnect(object, signal, nullptr, QMetaMethod()))
      connected << QString::fromLatin1(signal.methodSignature());
  }
  return connected;
}

TEST_F(FormTest, setupUiConnectsNoSignal) {
  QList<QObject*> members = {m_dialog.get()};
  for (QObject* object : m_dialog->findChildren<QObject*>()) {
    const QString name = object->objectName();
    if (!name.isEmpty() && !name.startsWith("qt_"))
      members << object;
  }
  // 61 form members minus the 8 spacer items, which are not QObjects, plus the dialog: 54 objects.
  EXPECT_EQ(members.size(), 1 + 61 - 8);  // the dialog and every member but the spacer items
  for (QObject* member : members) {
    SCOPED_TRACE(member->objectName().toStdString());
    EXPECT_EQ(signalsReachingOthers(member), QStringList());
  }
}

}  // namespace


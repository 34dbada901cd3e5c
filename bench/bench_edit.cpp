// What one live edit in the "Curved Text" dialog costs: a keystroke in the text field against the
// same keystroke into a bare line edit, an alignment click, and the choice of a shape font; each
// on today's drawing and on a workstation's, and the keystroke of the one against the other.
#include "BenchSupport.h"

#include "DbArcAlignedText.h"
#include "DialogActions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <functional>
#include <memory>

namespace KurvelBench {
namespace {

// Typing goes after the starting text; every so many keystrokes the field gets its starting text
// back, outside the timing, so that every keystroke meets a short text.
constexpr int kKeystrokesBeforeReset = 64;

// A drawing of a scale and the dialog open on its curved text, as the command runs them: a new
// text is held open for write by the command and bracketed on every write; an existing one is
// edited inside the command's undo record.
struct EditSession {
  EditSession(benchmark::State& state, const Scale& scale, bool existing) : drawing(scale) {
    if (existing)
      drawing.db().startUndoRecord();
    else
      heldByCommand = drawing.textId().openObject(OdDb::kForWrite);
    dialog = openDialog(state, drawing.textId(), existing);
  }

  QLineEdit* field() const { return dialog->txText; }

  BenchDrawing drawing;
  OdDbArcAlignedTextPtr heldByCommand;
  std::unique_ptr<Dlg_QT_Kurvel> dialog;
};

// A top-level line edit with the starting text and nothing connected, painted once.
bool showBareField(QLineEdit& field) {
  field.setText(kStartText);
  return showUntilPainted(field);
}

void typeCharacters(benchmark::State& state, QLineEdit* field,
                    const std::function<void()>& resetField) {
  if (!activate(*field))
    return fail(state, "the field's window did not come to the front");
  int typed = 0;
  for (auto _ : state) {
    QTest::keyClick(field, 'a');
    if (++typed == kKeystrokesBeforeReset) {
      state.PauseTiming();
      resetField();
      typed = 0;
      state.ResumeTiming();
    }
  }
}

// The floor: what the toolkit costs for the keystroke anyway.
void keystrokeBareLineEdit(benchmark::State& state) {
  QLineEdit field;
  if (!showBareField(field))
    return fail(state, "the line edit painted no frame");
  typeCharacters(state, &field, [&] { field.setText(kStartText); });
}
BENCHMARK(keystrokeBareLineEdit)->Unit(benchmark::kMicrosecond);

void keystrokeWriteBack(benchmark::State& state, const Scale& scale, bool existing) {
  EditSession session(state, scale, existing);
  QLineEdit* const field = session.field();
  WriteCounter writes(session.drawing.db());
  typeCharacters(state, field, [&] { writes.uncounted([&] { field->setText(kStartText); }); });
  writes.report(state, 1, !existing);
}

// The thread's processor time for a batch of keystrokes into the field, typed as the user types:
// into the window in front.
double typeBatch(benchmark::State& state, QLineEdit* field) {
  if (!activate(*field))
    fail(state, "the field's window did not come to the front");
  const double start = threadSeconds();
  for (int i = 0; i < kKeystrokesBeforeReset; ++i)
    QTest::keyClick(field, 'a');
  return threadSeconds() - start;
}

// Batches of keystrokes into two fields, taking turns, each batch timed in processor time; the
// fields get their starting text back after every turn, outside the timing. Reports the time of
// a keystroke into each field, and the ratio of the second to the first, as counters named
// <first>_us, <second>_us and ratio.
void typeInTurns(benchmark::State& state, const char* firstName,
                 const std::function<double()>& first, const char* secondName,
                 const std::function<double()>& second, const std::function<void()>& resetFields) {
  double firstSeconds = 0;
  double secondSeconds = 0;
  for (auto _ : state) {
    firstSeconds += first();
    secondSeconds += second();
    state.PauseTiming();
    resetFields();
    state.ResumeTiming();
  }
  const double keystrokes = static_cast<double>(state.iterations()) * kKeystrokesBeforeReset;
  state.counters[std::string(firstName) + "_us"] = firstSeconds / keystrokes * 1e6;
  state.counters[std::string(secondName) + "_us"] = secondSeconds / keystrokes * 1e6;
  state.counters["ratio"] = firstSeconds > 0 ? secondSeconds / firstSeconds : 0;
}

// The ratio that the write-back goal is about, measured so that it holds on a busy machine: the
// bare line edit and the dialog's text field take turns.
void keystrokeAgainstFloor(benchmark::State& state, const Scale& scale, bool existing) {
  EditSession session(state, scale, existing);
  QLineEdit* const field = session.field();
  QLineEdit bare;
  if (!showBareField(bare))
    return fail(state, "the line edit painted no frame");
  WriteCounter writes(session.drawing.db());
  typeInTurns(
      state, "floor", [&] { return typeBatch(state, &bare); }, "writeback",
      [&] { return typeBatch(state, field); },
      [&] {
        bare.setText(kStartText);
        writes.uncounted([&] { field->setText(kStartText); });
      });
  writes.report(state, kKeystrokesBeforeReset, !existing);
}

// The keystroke's cost on a workstation's drawing against today's: the two dialogs take turns,
// each with its own document active while it is typed into, as the host switches documents.
void keystrokeAcrossScales(benchmark::State& state, bool existing) {
  EditSession today(state, kToday, existing);
  EditSession workstation(state, kWorkstation, existing);
  const auto typeInto = [&state](EditSession& session) {
    return [&state, &session] {
      session.drawing.makeActive();
      return typeBatch(state, session.field());
    };
  };
  WriteCounter todayWrites(today.drawing.db());
  WriteCounter workstationWrites(workstation.drawing.db());
  typeInTurns(state, kToday.name, typeInto(today), kWorkstation.name, typeInto(workstation), [&] {
    today.drawing.makeActive();
    todayWrites.uncounted([&] { today.field()->setText(kStartText); });
    workstation.drawing.makeActive();
    workstationWrites.uncounted([&] { workstation.field()->setText(kStartText); });
  });
  todayWrites.report(state, kKeystrokesBeforeReset, !existing);
  workstationWrites.report(state, kKeystrokesBeforeReset, !existing);
}
BENCHMARK_CAPTURE(keystrokeAcrossScales, newText, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeAcrossScales, existingText, true)->Unit(benchmark::kMillisecond);

// The floor of a click: two checkable, auto-exclusive tool buttons with nothing connected, clicked
// in turn, so that each click checks one and unchecks the other as the alignment buttons do.
void clickBareToolButtons(benchmark::State& state) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  QToolButton* buttons[2];
  for (QToolButton*& button : buttons) {
    button = new QToolButton(&window);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    layout->addWidget(button);
  }
  if (!showUntilPainted(window))
    return fail(state, "the buttons painted no frame");
  int next = 0;
  for (auto _ : state) {
    KurvelTest::click(buttons[next]);
    next ^= 1;
  }
}
BENCHMARK(clickBareToolButtons)->Unit(benchmark::kMicrosecond);

// A click on an unchecked alignment button: the toolkit unchecks the other one first, so the
// click costs two complete writes.
void alignmentClick(benchmark::State& state, const Scale& scale) {
  EditSession session(state, scale, true);
  QAbstractButton* const buttons[] = {session.dialog->Btn_Align_Left,
                                      session.dialog->Btn_Align_Right};
  int next = 0;
  WriteCounter writes(session.drawing.db());
  for (auto _ : state) {
    KurvelTest::click(buttons[next]);
    next ^= 1;
  }
  writes.report(state, 2);
}

// The font box lists the TrueType faces, then the shape fonts, each sorted.
int lastTrueTypeEntry(const Scale& scale) { return scale.trueTypeFaces - 1; }
int firstShapeFontEntry(const Scale& scale) { return scale.trueTypeFaces; }

// The floor of a font choice: a combo box with as many entries as the font box and nothing
// connected, moved one entry down and up again with the arrow keys.
void comboChoiceBare(benchmark::State& state, const Scale& scale) {
  QComboBox combo;
  for (int i = 0; i < scale.trueTypeFaces + scale.shapeFonts; ++i)
    combo.addItem(QStringLiteral("entry %1").arg(i));
  combo.setCurrentIndex(firstShapeFontEntry(scale));
  if (!showUntilPainted(combo))
    return fail(state, "the combo box painted no frame");
  const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up};
  int next = 0;
  for (auto _ : state) {
    QTest::keyClick(&combo, keys[next]);
    next ^= 1;
  }
}

// The first shape-font write of a showing writes once more, nested, through the dialog's own
// update() signal. Showing the dialog again re-arms it; that happens outside the timing.
void shapeFontFirstOfShowing(benchmark::State& state, const Scale& scale) {
  EditSession session(state, scale, true);
  Dlg_QT_Kurvel& dialog = *session.dialog;
  QComboBox* const fonts = dialog.fontComboBox;
  WriteCounter writes(session.drawing.db());
  for (auto _ : state) {
    writes.uncounted([&] {
      dialog.hide();
      fonts->setCurrentIndex(lastTrueTypeEntry(scale));
      if (!showUntilPainted(dialog))
        fail(state, "the dialog painted no frame");
    });
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(fonts, Qt::Key_Down);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  writes.report(state, 2);
}

// Later shape-font choices of the same showing: one write each.
void shapeFontLater(benchmark::State& state, const Scale& scale) {
  EditSession session(state, scale, true);
  QComboBox* const fonts = session.dialog->fontComboBox;
  fonts->setCurrentIndex(firstShapeFontEntry(scale));
  const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up};
  int next = 0;
  WriteCounter writes(session.drawing.db());
  for (auto _ : state) {
    QTest::keyClick(fonts, keys[next]);
    next ^= 1;
  }
  writes.report(state, 1);
}

}  // namespace

void registerEditBenchmarks(bool smoke) {
  using benchmark::kMicrosecond;
  for (const Scale* scale : kScales) {
    registerAtScale(*scale, "keystrokeWriteBack/newText", keystrokeWriteBack, false)
        ->Unit(kMicrosecond);
    registerAtScale(*scale, "keystrokeWriteBack/existingText", keystrokeWriteBack, true)
        ->Unit(kMicrosecond);
    registerAtScale(*scale, "keystrokeAgainstFloor/newText", keystrokeAgainstFloor, false)
        ->Unit(benchmark::kMillisecond);
    registerAtScale(*scale, "keystrokeAgainstFloor/existingText", keystrokeAgainstFloor, true)
        ->Unit(benchmark::kMillisecond);
    registerAtScale(*scale, "alignmentClick", alignmentClick)->Unit(kMicrosecond);
    registerAtScale(*scale, "comboChoiceBare", comboChoiceBare)->Unit(kMicrosecond);
    registerAtScale(*scale, "shapeFontFirstOfShowing", shapeFontFirstOfShowing)
        ->UseManualTime()
        ->Iterations(smoke ? 1 : 200)
        ->Unit(kMicrosecond);
    registerAtScale(*scale, "shapeFontLater", shapeFontLater)->Unit(kMicrosecond);
  }
}

}  // namespace KurvelBench

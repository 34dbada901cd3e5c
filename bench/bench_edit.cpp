// What one live edit in the "Curved Text" dialog costs: a keystroke in the text field against the
// same keystroke into a bare line edit, an alignment click, and the choice of a shape font.
#include "BenchDrawing.h"
#include "BenchSupport.h"

#include "DbArcAlignedText.h"
#include "DialogActions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

namespace KurvelBench {
namespace {

const QString kStartText = QStringLiteral("Curved text");
// Typing goes after the starting text; every so many keystrokes the field gets its starting text
// back, outside the timing, so that every keystroke meets a short text.
constexpr int kKeystrokesBeforeReset = 64;

// The drawing, a curved text in it and the dialog open on it, as the command runs them: a new
// text is held open for write by the command and bracketed on every write; an existing one is
// edited inside the command's undo record.
struct EditSession {
  EditSession(benchmark::State& state, bool existing) {
    textId = drawing.addCurvedText(kStartText);
    if (existing)
      drawing.db().startUndoRecord();
    else
      heldByCommand = textId.openObject(OdDb::kForWrite);
    dialog = openDialog(state, textId, existing);
  }

  BenchDrawing drawing;
  OdDbObjectId textId;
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

void keystrokeWriteBack(benchmark::State& state, bool existing) {
  EditSession session(state, existing);
  QLineEdit* const field = session.dialog->txText;
  WriteCounter writes(session.drawing.db());
  typeCharacters(state, field, [&] { writes.uncounted([&] { field->setText(kStartText); }); });
  writes.report(state, 1, !existing);
}
BENCHMARK_CAPTURE(keystrokeWriteBack, newText, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystrokeWriteBack, existingText, true)->Unit(benchmark::kMicrosecond);

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The thread's processor time for a batch of keystrokes into the field.
double typeBatch(QLineEdit* field) {
  const double start = threadSeconds();
  for (int i = 0; i < kKeystrokesBeforeReset; ++i)
    QTest::keyClick(field, 'a');
  return threadSeconds() - start;
}

// The ratio that the goal is about, measured so that it holds on a busy machine: batches of
// keystrokes into the bare line edit and into the dialog's text field take turns, and each batch
// counts the processor time of this thread only, which other processes do not inflate.
void keystrokeAgainstFloor(benchmark::State& state, bool existing) {
  EditSession session(state, existing);
  QLineEdit* const field = session.dialog->txText;
  QLineEdit bare;
  if (!showBareField(bare))
    return fail(state, "the line edit painted no frame");
  WriteCounter writes(session.drawing.db());
  double floorSeconds = 0;
  double writeBackSeconds = 0;
  for (auto _ : state) {
    floorSeconds += typeBatch(&bare);
    writeBackSeconds += typeBatch(field);
    state.PauseTiming();
    bare.setText(kStartText);
    writes.uncounted([&] { field->setText(kStartText); });
    state.ResumeTiming();
  }
  const double keystrokes = static_cast<double>(state.iterations()) * kKeystrokesBeforeReset;
  state.counters["floor_us"] = floorSeconds / keystrokes * 1e6;
  state.counters["writeback_us"] = writeBackSeconds / keystrokes * 1e6;
  state.counters["ratio"] = floorSeconds > 0 ? writeBackSeconds / floorSeconds : 0;
  writes.report(state, kKeystrokesBeforeReset, !existing);
}
BENCHMARK_CAPTURE(keystrokeAgainstFloor, newText, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeAgainstFloor, existingText, true)->Unit(benchmark::kMillisecond);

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
void alignmentClick(benchmark::State& state) {
  EditSession session(state, true);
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
BENCHMARK(alignmentClick)->Unit(benchmark::kMicrosecond);

// The font box lists the TrueType faces, then the shape fonts, each sorted.
constexpr int kLastTrueTypeEntry = kTrueTypeFaces - 1;
constexpr int kFirstShapeFontEntry = kTrueTypeFaces;

// The floor of a font choice: a combo box with as many entries as the font box and nothing
// connected, moved one entry down and up again with the arrow keys.
void comboChoiceBare(benchmark::State& state) {
  QComboBox combo;
  for (int i = 0; i < kTrueTypeFaces + kShapeFonts; ++i)
    combo.addItem(QStringLiteral("entry %1").arg(i));
  combo.setCurrentIndex(kFirstShapeFontEntry);
  if (!showUntilPainted(combo))
    return fail(state, "the combo box painted no frame");
  const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up};
  int next = 0;
  for (auto _ : state) {
    QTest::keyClick(&combo, keys[next]);
    next ^= 1;
  }
}
BENCHMARK(comboChoiceBare)->Unit(benchmark::kMicrosecond);

// The first shape-font write of a showing writes once more, nested, through the dialog's own
// update() signal. Showing the dialog again re-arms it; that happens outside the timing.
void shapeFontFirstOfShowing(benchmark::State& state) {
  EditSession session(state, true);
  Dlg_QT_Kurvel& dialog = *session.dialog;
  QComboBox* const fonts = dialog.fontComboBox;
  WriteCounter writes(session.drawing.db());
  for (auto _ : state) {
    writes.uncounted([&] {
      dialog.hide();
      fonts->setCurrentIndex(kLastTrueTypeEntry);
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
BENCHMARK(shapeFontFirstOfShowing)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// Later shape-font choices of the same showing: one write each.
void shapeFontLater(benchmark::State& state) {
  EditSession session(state, true);
  QComboBox* const fonts = session.dialog->fontComboBox;
  fonts->setCurrentIndex(kFirstShapeFontEntry);
  const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up};
  int next = 0;
  WriteCounter writes(session.drawing.db());
  for (auto _ : state) {
    QTest::keyClick(fonts, keys[next]);
    next ^= 1;
  }
  writes.report(state, 1);
}
BENCHMARK(shapeFontLater)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace KurvelBench

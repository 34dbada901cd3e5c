// Cancelling after a long edit of an existing text: the undo record the edit leaves, and the time
// the undo takes, after few and after many keystrokes.
#include "BenchDrawing.h"
#include "BenchSupport.h"

#include "CKwString.h"
#include "DbArcAlignedText.h"
#include "DialogActions.h"

#include <QTest>

#include <malloc.h>

#include <chrono>

namespace KurvelBench {
namespace {

const QString kStartText = QStringLiteral("Curved text");

std::size_t heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

QString textOf(const OdDbObjectId& textId) {
  const OdDbArcAlignedTextPtr text = textId.openObject(OdDb::kForRead);
  return CKwString(text->textString());
}

// The command's edit of an existing text up to Cancel: an undo record, the dialog loaded from the
// text, the keystrokes, and the Cancel button; the undo is left to the caller, as the command does
// it. The keystrokes type a character and take it back with Backspace in turn: each is one complete
// write into the text, and the text stays short, so that the line edit's own cost for a long text
// does not slow the edit. An even number of them leaves the text as it was.
std::unique_ptr<Dlg_QT_Kurvel> editThenCancel(benchmark::State& state, KwDatabase& db,
                                              const OdDbObjectId& textId, int keystrokes) {
  db.startUndoRecord();
  auto dialog = openDialog(state, textId, true);
  for (int i = 0; i < keystrokes; ++i) {
    if (i % 2 == 0)
      QTest::keyClick(dialog->txText, 'a');
    else
      QTest::keyClick(dialog->txText, Qt::Key_Backspace);
  }
  KurvelTest::click(dialog->ButtonCancel);
  return dialog;
}

// Times the undo after each edit. The memory the record held is what the undo frees on the heap,
// taken in one more edit after the timed ones, since reading the heap's figures disturbs the
// caches.
void undoAfterKeystrokes(benchmark::State& state) {
  const auto keystrokes = static_cast<int>(state.range(0));
  BenchDrawing drawing;
  KwDatabase& db = drawing.db();
  const OdDbObjectId textId = drawing.addCurvedText(kStartText);
  double recordStates = 0;
  for (auto _ : state) {
    const auto dialog = editThenCancel(state, db, textId, keystrokes);
    recordStates = static_cast<double>(db.undoRecordSize());
    const auto start = std::chrono::steady_clock::now();
    db.undo();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (textOf(textId) != kStartText)
      return fail(state, "the undo did not restore the text");
  }
  const auto dialog = editThenCancel(state, db, textId, keystrokes);
  const std::size_t heapBefore = heapInUse();
  db.undo();
  const std::size_t heapAfter = heapInUse();
  state.counters["record_states"] = recordStates;
  state.counters["record_bytes"] =
      heapBefore > heapAfter ? static_cast<double>(heapBefore - heapAfter) : 0.0;
}
BENCHMARK(undoAfterKeystrokes)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace KurvelBench

// Cancelling after a long edit of an existing text: the undo record the edit leaves, and the time
// the undo takes, after few and after many keystrokes, on today's drawing and on a workstation's.
#include "BenchSupport.h"

#include "CKwString.h"
#include "DbArcAlignedText.h"
#include "DialogActions.h"

#include <QTest>

#include <chrono>

namespace KurvelBench {
namespace {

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

// Times the undo after each edit. What the record holds does not depend on the machine: the
// states it keeps and their bytes. The time is for information: the state that the undo restores
// was saved at the first keystroke, so the longer the edit, the colder that memory, which costs a
// few microseconds more on one machine than on another.
void undoAfterKeystrokes(benchmark::State& state, const Scale& scale, int keystrokes) {
  BenchDrawing drawing(scale);
  KwDatabase& db = drawing.db();
  const OdDbObjectId textId = drawing.textId();
  for (auto _ : state) {
    const auto dialog = editThenCancel(state, db, textId, keystrokes);
    state.counters["record_states"] = static_cast<double>(db.undoRecordSize());
    state.counters["record_bytes"] = static_cast<double>(db.undoRecordBytes());
    const auto start = std::chrono::steady_clock::now();
    db.undo();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (textOf(textId) != kStartText)
      return fail(state, "the undo did not restore the text");
  }
}

}  // namespace

// A smoke run edits and undoes once: the long edits are the slowest part of the whole run.
void registerUndoBenchmarks(bool smoke) {
  for (const Scale* scale : kScales) {
    for (int keystrokes : {10, 1000, 10000}) {
      registerAtScale(*scale, "undoAfterKeystrokes/" + std::to_string(keystrokes),
                      undoAfterKeystrokes, keystrokes)
          ->Iterations(smoke ? 1 : 10)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace KurvelBench

#pragma once

#include "CommandTest.h"

#include "CKwDialog.h"
#include "DbSnapshot.h"

#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace KurvelTest {

class RoadTest;
using DialogStep = std::function<void(CKwDialog&)>;

// One way through a command: the drawing it starts from, what the user answers on the command
// line and what the user does in the dialog, its ending last.
struct Road {
  const char* name;
  const char* command;  // as the host runs it
  bool keepsItsWork;    // whether a run without failures changes the drawing
  // Whether the work of each update bracket that the command closed stays when a later call
  // fails: a reactive text is finished once its bracket is closed, a curved text only at OK.
  bool keepsClosedBrackets;
  std::function<void(RoadTest&)> prepare;
  std::vector<DialogStep> dialogSteps;
};

// The roads that the sweeps walk: CURVEDTEXT on an arc and on an existing text, each with edits
// ended by OK and by Cancel, and the reactive-text command inserting two files.
const std::vector<Road>& sweptRoads();

// The module loaded, with the reactive-text command registered under RTEXT as a host would, and
// roads run end to end on a drawing that can be renewed within one test.
class RoadTest : public CommandTest {
public:
  using CommandTest::drawing;
  using CommandTest::script;
  QString textFile(const char* name) const { return m_files.filePath(QString::fromLatin1(name)); }

protected:
  void SetUp() override;

  // A new document, drawing and script; the module stays loaded.
  void startOver();
  // Builds the road's drawing and scripts its answers; the drawing as saved before the command.
  OdDbSnapshot prepare(const Road& road);
  // Runs the prepared road's command, the dialog driven through the road's steps; the status of
  // Execute. A step runs only while the dialog is still shown: a failure closes it.
  int drive(const Road& road);
  // OdFault::calls() when the last step of the latest drive had run; 0 when no dialog was driven.
  std::size_t faultPointsWhenDialogEnded() const { return m_faultPointsWhenDialogEnded; }
  // What a command left open: brackets not closed and objects still open for write; "" if none.
  std::string leftOpen() const;

  // From now on, where the drive stands each time it closes an update bracket: the fault points
  // passed and the allocations asked for since this call, and the drawing as saved. A new
  // document (startOver) ends the recording.
  struct ClosedBracket {
    std::size_t faultPoints;
    std::size_t allocations;
    OdDbSnapshot drawing;
  };
  void recordClosedBrackets();
  const std::vector<ClosedBracket>& closedBrackets() const { return m_closedBrackets; }
  // What a run of the road that failed must leave: the drawing before it, or, for a road that
  // keeps its closed brackets, the drawing at the last bracket that the recorded clean run closed
  // before its count (fault points or allocations, as counted) reached the failing one.
  const OdDbSnapshot& drawingAfterFailure(const Road& road, const OdDbSnapshot& before,
                                          std::size_t failing,
                                          std::size_t ClosedBracket::*counted) const;

private:
  void registerReactiveTextCommand();

  QTemporaryDir m_files;
  std::size_t m_faultPointsWhenDialogEnded = 0;
  std::vector<ClosedBracket> m_closedBrackets;
};

void PrintTo(const Road& road, std::ostream* out);

// Types text of any script at the end of the dialog's text field, as a keyboard delivers it.
void typeAnyText(CKwDialog& dialog, const QString& text);

// Lines of a report, at most limit of them, and how many more there were.
std::string firstLines(const std::vector<std::string>& lines, std::size_t limit = 20);

}  // namespace KurvelTest

/*
 * Runs registered host commands by name against the active document and sends problem reports to a
 * replaceable reporter, falling back to a Qt warning.
 */
#include "KwHost.h"

#include "CKwCommand.h"

#include <QtGlobal>

#include <utility>

namespace {
KwHost::ProblemReporter& problemReporter() {
  static KwHost::ProblemReporter s_reporter;
  return s_reporter;
}
}  // namespace

std::optional<int> KwHost::runCommand(const QString& name) {
  OdEdCommandStackPtr stack = odedRegCmds();
  if (!stack)
    return std::nullopt;
  OdEdCommandPtr command = stack->lookupCmd(OdString(name.toStdWString()));
  auto* hostCommand = dynamic_cast<CKwCommand*>(command.get());
  // An unknown name, or a command that is not a CKwCommand, gives no status at all, which callers
  // can tell apart from any status a command returns.
  if (!hostCommand)
    return std::nullopt;
  CKwCommandContext context(ACTIVE_DOCUMENT());
  hostCommand->execute(&context);
  return hostCommand->lastStatus();
}

KwHost::ProblemReporter KwHost::setProblemReporter(ProblemReporter reporter) {
  return std::exchange(problemReporter(), std::move(reporter));
}

void KwHost::reportProblem(const QString& problem) {
  if (problemReporter())
    problemReporter()(problem);
  else
    qWarning("kurvel host: %s", qUtf8Printable(problem));
}

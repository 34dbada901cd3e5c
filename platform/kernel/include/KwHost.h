#pragma once

#include "CKwDocument.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Stand-in host controls that the module never sees: the application's documents, the command
// runner and where the host reports problems of its own.
namespace KwHost {

// The open documents, in the order they were opened; a KwDocument joins on construction and
// leaves on destruction.
KW_API std::vector<CKwDocument*> documents();
KW_API void setActiveDocument(CKwDocument* document);  // null: no document is active

// Runs a host command (a CKwCommand) of the SDK's command stack, found by its global or local
// name, with a context for the active document, and gives the status of its Execute; nothing
// when no host command of that name is registered.
KW_API std::optional<int> runCommand(const QString& name);

// Problems of the stand-in itself (a scripted answer of the wrong kind, a dialog left open by its
// driver) go to the reporter; by default they are logged as warnings.
using ProblemReporter = std::function<void(const QString& problem)>;
KW_API ProblemReporter setProblemReporter(ProblemReporter reporter);  // returns the previous one
KW_API void reportProblem(const QString& problem);

}  // namespace KwHost

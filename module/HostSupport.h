#pragma once

#include "CKwDatabase.h"
#include "CKwDocument.h"
#include "KwStatus.h"

#include <QString>

class OdDbEntity;

namespace kurvel {

// The active document and its database; a host without them is an error, not a crash.
CKwDocument& activeDocument();
CKwDatabase& activeDatabase();

// Prints a message on the host's command line.
void printMessage(const QString& message);

// Appends an entity to the block that receives new entities.
void appendToActiveBlock(OdDbEntity* entity);

// The opening and closing bracket of the active database around the creation of an entity or a
// write into a new one, closed on every path. A bracket made with open false does nothing.
class UpdateBracket {
public:
  explicit UpdateBracket(bool open = true);
  ~UpdateBracket();
  // Ends the bracket now; what EndUpdate throws passes on, and the bracket stays open then.
  void close();

  UpdateBracket(const UpdateBracket&) = delete;
  UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
  bool m_open = false;
};

}  // namespace kurvel

/*
 * Shared fixture and assertion helpers for the database tests. DbTest creates its database as it
 * is constructed, resets OdFault around each test, and offers helpers that append an arc or an
 * arc-aligned text to model space and erase objects by id. sameState and throwsOdError return
 * AssertionResult, so a failing EXPECT_TRUE prints the snapshot diff or the code that was thrown.
 */
#pragma once

#include "DbArc.h"
#include "DbArcAlignedText.h"
#include "DbBlockTable.h"
#include "DbDatabase.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "DbTextStyleTable.h"
#include "OdFault.h"
#include "RText.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Lets gtest print OdString values quoted as narrow text in failure messages.
inline void PrintTo(const OdString& text, std::ostream* out) {
  *out << '"' << static_cast<const char*>(text) << '"';
}

// A fresh database per test, with the few objects most tests need.
class DbTest : public ::testing::Test {
public:
  // Reset both before and after, so neither the test nor its successor sees OdFault state left by
  // another.
  void SetUp() override { OdFault::reset(); }
  void TearDown() override { OdFault::reset(); }

  OdDbObjectId addArc(double radius = 5.0) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(radius);
    return m_db->appendToModelSpace(arc.get());
  }

  OdDbObjectId addText(const OdString& text = L"curved") {
    OdDbArcAlignedTextPtr aligned = OdDbArcAlignedText::createObject();
    // Defaults come first so the text style set next is not overwritten by them.
    aligned->setDatabaseDefaults(m_db.get());
    aligned->setTextString(text);
    aligned->setTextStyle(m_db->getTEXTSTYLE());
    return m_db->appendToModelSpace(aligned.get());
  }

  // Opens with safeOpenObject, so an id that cannot be opened for write throws instead of being
  // ignored.
  void erase(OdDbObjectId id) { id.safeOpenObject(OdDb::kForWrite)->erase(); }

  // gtest builds one fixture object per test, so each test gets its own database.
  OdDbDatabasePtr m_db = OdDbDatabase::createObject();
};

// Expects the database to be back in the given state, showing only the lines that differ.
inline ::testing::AssertionResult sameState(const OdDbSnapshot& expected,
                                            const OdDbSnapshot& actual) {
  // The diff is computed only when the snapshots differ.
  if (expected == actual)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "database differs:\n"
                                       << odDbSnapshotDiff(expected, actual);
}

// Expects call() to throw OdError with the given code.
inline ::testing::AssertionResult throwsOdError(OdResult code, const std::function<void()>& call) {
  try {
    call();
  } catch (const OdError& error) {
    if (error.code() == code)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "threw code " << error.code() << " ("
                                         << error.description() << "), wanted " << code;
  }
  // Only OdError is caught; any other exception leaves the helper and fails the test through
  // gtest.
  return ::testing::AssertionFailure() << "threw nothing, wanted code " << code;
}

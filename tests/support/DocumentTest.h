#pragma once

#include "DialogActions.h"
#include "DrawingBuilder.h"
#include "KwDocument.h"
#include "KwFonts.h"
#include "KwInputSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KurvelTest {

// The fonts every test starts with, whatever the machine has installed.
std::vector<KwHost::TrueTypeFont> fixtureTrueTypeFonts();
QStringList fixtureShapeFonts();

// Each test gets a fresh document, active, with its own database and an empty input script;
// messages, help calls, option flags, fonts and fault injection start from known values, and a
// watchdog keeps a dialog that nobody answers from hanging the test.
class DocumentTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  KwDocument& document() const { return *m_document; }
  KwDatabase& db() const { return m_document->database(); }
  KwHost::ScriptedInput& script() { return m_script; }
  DrawingBuilder& drawing() { return *m_drawing; }

private:
  std::unique_ptr<KwDocument> m_document;
  std::unique_ptr<DrawingBuilder> m_drawing;
  KwHost::ScriptedInput m_script;
  std::unique_ptr<ModalWatchdog> m_watchdog;
};

}  // namespace KurvelTest

/*
 * Resets the host's global state before each test, then builds the document, its drawing builder
 * and a watchdog. TearDown takes them down in reverse order. It clears the host's pointers to the
 * script and the document before these are destroyed.
 */
#include "DocumentTest.h"

#include "KwHost.h"
#include "KwServices.h"
#include "OdFault.h"

namespace KurvelTest {

std::vector<KwHost::TrueTypeFont> fixtureTrueTypeFonts() {
  return {{QStringLiteral("Arial"), QStringLiteral("arial.ttf")},
          {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVuSans.ttf")},
          {QStringLiteral("Times New Roman"), QStringLiteral("times.ttf")}};
}

QStringList fixtureShapeFonts() { return KwHost::defaultShapeFonts(); }

void DocumentTest::SetUp() {
  OdFault::reset();
  KwHost::clearMessages();
  KwHost::clearHelpCalls();
  KwHost::setOptionFlags(0);
  KwHost::setMainFrameWidget(nullptr);
  KwHost::setTrueTypeFonts(fixtureTrueTypeFonts());
  KwHost::setShapeFonts(fixtureShapeFonts());
  m_document = std::make_unique<KwDocument>();
  // The builder keeps a reference to the document's database, so it is made after the document and
  // reset before it.
  m_drawing = std::make_unique<DrawingBuilder>(db());
  KwHost::setActiveDocument(m_document.get());
  KwHost::setInputSource(&m_script);
  m_watchdog = std::make_unique<ModalWatchdog>();
}

void DocumentTest::TearDown() {
  m_watchdog.reset();
  KwHost::setInputSource(nullptr);
  KwHost::setActiveDocument(nullptr);
  m_drawing.reset();
  m_document.reset();
  OdFault::reset();
}

}  // namespace KurvelTest

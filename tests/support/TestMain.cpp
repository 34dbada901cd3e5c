/*
 * Prepares the process, builds the QApplication, prepares the application, then runs all tests.
 */
#include "HostEnvironment.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
  KurvelTest::prepareProcess();
  QApplication application(argc, argv);
  KurvelTest::prepareApplication();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}

#pragma once

#include "KwHost.h"

#include <QString>
#include <QStringList>

namespace KurvelTest {

// Prepares the process before the QApplication exists: the offscreen platform, the C locale and
// a private runtime folder.
void prepareProcess();
// After the QApplication exists: the C locale again (Qt sets the machine's), problems of the
// stand-in host become test failures, and a dialog that no test drives is reported and rejected.
void prepareApplication();

// Collects the problems that the stand-in host reports while it lives, instead of failing.
class CapturedProblems {
public:
  CapturedProblems();
  ~CapturedProblems();
  CapturedProblems(const CapturedProblems&) = delete;
  CapturedProblems& operator=(const CapturedProblems&) = delete;

  const QStringList& problems() const { return m_problems; }

private:
  QStringList m_problems;
  KwHost::ProblemReporter m_previous;
};

}  // namespace KurvelTest

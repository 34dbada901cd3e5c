#include "StagedFiles.h"

#include <QFile>

bool StagedFiles::stage(const QString& path, const QByteArray& contents) {
  auto file = std::make_unique<QSaveFile>(path);
  // Written out now, so that a full disk shows here rather than while they are put in place.
  if (!file->open(QIODevice::WriteOnly) || file->write(contents) != contents.size()
      || !file->flush())
    return failed(*file);
  m_files.push_back(std::move(file));
  return true;
}

bool StagedFiles::commit() {
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    if (!m_files[i]->commit()) {
      failed(*m_files[i]);
      for (std::size_t placed = 0; placed < i; ++placed)
        QFile::remove(m_files[placed]->fileName());
      m_files.clear();
      return false;
    }
  }
  m_files.clear();
  return true;
}

bool StagedFiles::failed(const QSaveFile& file) {
  m_error = QStringLiteral("cannot write \"%1\": %2").arg(file.fileName(), file.errorString());
  return false;
}

#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <memory>
#include <vector>

// Files that count only together, a run's picture and dump: each is written beside its place, and
// commit() puts all of them there, or none, so that no file of an unfinished set is found there,
// nor a half-written one.
class StagedFiles {
public:
  // Writes the contents beside the path; false when they cannot be written.
  bool stage(const QString& path, const QByteArray& contents);
  // Puts every staged file in its place; false when one cannot be put there, and then none is.
  bool commit();
  // "cannot write "PATH": why", when stage or commit failed.
  const QString& error() const { return m_error; }

private:
  bool failed(const QSaveFile& file);

  std::vector<std::unique_ptr<QSaveFile>> m_files;  // unfinished ones are removed with them
  QString m_error;
};

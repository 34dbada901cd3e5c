#pragma once

#include <QString>
#include <QStringList>

// The keyword that a typed answer names, as CAD command lines take keywords: the whole word or
// its capital letters ("X" for "eXit"), in any case, or the start of exactly one keyword.
// Anything else comes back as typed, for the command to judge. The window's command line and
// scripts answer alike through it.
QString keywordOf(const QString& typed, const QStringList& keywords);

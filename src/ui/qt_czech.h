#pragma once

// Qt's own texts in Czech: a field's context menu, the standard buttons, any
// standard dialog. Qt's translation is a file of its own (qtbase_cs.qm) that
// may be missing; then Qt speaks English and nothing else changes.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace zuzhra {

inline constexpr char kQtCzechFile[] = "qtbase_cs";

// Where the file is looked for, in this order: "translations" beside the
// program (as the Windows deliveries carry it), then Qt's own folder.
QStringList QtCzechFolders();

// Installs the first qtbase_cs.qm found in `folders` for the rest of the
// run. Returns the folder it came from; empty when none holds one.
QString LoadQtCzech(QCoreApplication& app, const QStringList& folders = QtCzechFolders());

}  // namespace zuzhra

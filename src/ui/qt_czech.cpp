#include "ui/qt_czech.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace zuzhra {

QStringList QtCzechFolders() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString LoadQtCzech(QCoreApplication& app, const QStringList& folders) {
    for (const QString& folder : folders) {
        // Owned by the application, so it lasts as long as the texts it gives.
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(kQtCzechFile), folder) &&
            QCoreApplication::installTranslator(translator))
            return folder;
        delete translator;
    }
    return {};
}

}  // namespace zuzhra

// Qt's own texts in Czech when its translation is there, and English, with
// nothing else changed, when it is not.

#include "ui/qt_czech.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

QString CancelText() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

QStringList ContextMenuTexts() {
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

QString QtFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}  // namespace

class QtCzechTest : public QObject {
    Q_OBJECT
  private slots:
    void missingFileKeepsEnglish();
    void folderBesideTheProgramComesFirst();
    void fieldsMenuAndButtonsSpeakCzech();
};

// Run first: once a translation is installed it stays for the process.
void QtCzechTest::missingFileKeepsEnglish() {
    QTemporaryDir empty;
    QCOMPARE(zuzhra::LoadQtCzech(*qApp, {empty.path(), empty.filePath("absent")}), QString());
    QCOMPARE(CancelText(), QStringLiteral("Cancel"));
    QVERIFY2(ContextMenuTexts().contains(QStringLiteral("&Undo")),
             qPrintable(ContextMenuTexts().join(' ')));
}

void QtCzechTest::folderBesideTheProgramComesFirst() {
    const QStringList folders = zuzhra::QtCzechFolders();
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders[0], QDir(QCoreApplication::applicationDirPath()).filePath("translations"));
    QCOMPARE(folders[1], QtFolder());
}

void QtCzechTest::fieldsMenuAndButtonsSpeakCzech() {
    if (!QFile::exists(QDir(QtFolder()).filePath("qtbase_cs.qm")))
        QSKIP("Qt's Czech translation is not installed (qt6-translations-l10n)");
    // A folder that does not hold the file is passed over for the next, and
    // the first that holds it is the one taken.
    QTemporaryDir empty, beside;
    QVERIFY(
        QFile::copy(QDir(QtFolder()).filePath("qtbase_cs.qm"), beside.filePath("qtbase_cs.qm")));
    QCOMPARE(zuzhra::LoadQtCzech(*qApp, {empty.path(), beside.path(), QtFolder()}), beside.path());
    QCOMPARE(CancelText(), QStringLiteral("Zrušit"));
    const QStringList menu = ContextMenuTexts();
    QVERIFY2(menu.contains(QStringLiteral("&Zpět")), qPrintable(menu.join(' ')));
    QVERIFY2(menu.contains(QStringLiteral("&Vložit")), qPrintable(menu.join(' ')));
}

QTEST_MAIN(QtCzechTest)
#include "qt_czech_test.moc"

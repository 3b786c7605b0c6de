// Windows refuses to replace a file that another program holds open without
// letting others delete or rename it, as a spreadsheet reading curtrees.txt or
// a virus scan of zuzhra.dat does. A save into such a file must lose nothing,
// must reach the caller as the usual file error naming the file, and a hold
// that ends within moments must not make it fail at all.

#include <windows.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <thread>

#include "game/state_file.h"
#include "panel_fixture.h"

namespace {

// The file opened as such a program opens it: others may read and write it,
// but neither delete nor rename it.
class HeldFile {
  public:
    explicit HeldFile(const QString& name)
        : handle_(CreateFileW(reinterpret_cast<const wchar_t*>(name.utf16()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

}  // namespace

class HeldFileTest : public QObject {
    Q_OBJECT
  private slots:
    void heldFileIsKeptWholeAndNamed_data();
    void heldFileIsKeptWholeAndNamed();
    void holdEndingWithinMomentsDoesNotFail();
    void closeWithHeldStateFileKeepsThePanelAndItsGame();
    void autosaveIntoHeldFileTriesAgainAtTheNextTick();
};

void HeldFileTest::heldFileIsKeptWholeAndNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("state file") << QStringLiteral("zuzhra.dat");
    QTest::newRow("tree list") << QStringLiteral("curtrees.txt");
    QTest::newRow("backup") << QStringLiteral("backup.dat");
}

void HeldFileTest::heldFileIsKeptWholeAndNamed() {
    QFETCH(QString, name);
    PanelFixture f;
    f.WriteFile(name, "old\r\n");
    HeldFile hold(name);
    QVERIFY(hold.Held());
    QString error;
    try {
        zuzhra::WriteFileAtomically(name, "new\r\n");
    } catch (const zuzhra::FileError& e) {
        error = QString::fromLatin1(e.what());
    }
    QVERIFY2(error.contains(name), qPrintable(error));
    QCOMPARE(f.ReadFile(name), QByteArray("old\r\n"));
    // No temporary file of a failed attempt is left beside it.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{name});
    hold.Release();
    zuzhra::WriteFileAtomically(name, "new\r\n");
    QCOMPARE(f.ReadFile(name), QByteArray("new\r\n"));
}

void HeldFileTest::holdEndingWithinMomentsDoesNotFail() {
    PanelFixture f;
    f.WriteFile("zuzhra.dat", "old\r\n");
    HeldFile hold("zuzhra.dat");
    QVERIFY(hold.Held());
    // Like a virus scan: the hold ends a few milliseconds after the save began.
    std::thread scanner([&hold] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        hold.Release();
    });
    try {
        zuzhra::WriteFileAtomically("zuzhra.dat", "new\r\n");
    } catch (const zuzhra::FileError& e) {
        scanner.join();
        QFAIL(e.what());
    }
    scanner.join();
    QCOMPARE(f.ReadFile("zuzhra.dat"), QByteArray("new\r\n"));
}

void HeldFileTest::closeWithHeldStateFileKeepsThePanelAndItsGame() {
    PanelFixture f;
    f.StartGame();
    const QByteArray stored = f.ReadFile("zuzhra.dat");
    QVERIFY(!stored.isEmpty());
    f.panel->state.Money[3] = 333;
    const zuzhra::GameState before = f.panel->state;
    HeldFile hold("zuzhra.dat");
    QVERIFY(hold.Held());
    QVERIFY(!f.panel->FormClose());
    QCOMPARE(f.boxes.size(), size_t{1});
    QCOMPARE(f.boxes[0].kind, zuzhra::BoxKind::Error);
    QVERIFY2(f.boxes[0].text.contains("zuzhra.dat"), qPrintable(f.boxes[0].text));
    QVERIFY(f.panel->state == before);
    QCOMPARE(f.ReadFile("zuzhra.dat"), stored);
    hold.Release();
    QVERIFY(f.panel->FormClose());
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(before));
}

void HeldFileTest::autosaveIntoHeldFileTriesAgainAtTheNextTick() {
    PanelFixture f;
    f.StartGame();
    const QByteArray stored = f.ReadFile("zuzhra.dat");
    HeldFile hold("zuzhra.dat");
    QVERIFY(hold.Held());
    f.panel->Edit11->setText("A");
    f.panel->Edit12->setText("B");
    f.panel->Edit13->setText("5");
    f.panel->Button4->click();
    f.panel->Timer1Timer();
    QCOMPARE(
        f.Messages(),
        QStringList{QStringLiteral(
            "Transakce provedena\nA poslal B 5; A má 995, B 1\u00A0005")});  // no box of its own
    QVERIFY(f.panel->AutosaveFailing());
    QVERIFY(f.panel->windowTitle().contains("zuzhra.dat"));
    QCOMPARE(f.ReadFile("zuzhra.dat"), stored);
    hold.Release();
    f.panel->Timer1Timer();
    QVERIFY(!f.panel->AutosaveFailing());
    QCOMPARE(f.panel->windowTitle(), QStringLiteral("ZuZ Velká hra - Ovládací panel"));
    QCOMPARE(f.ReadFile("zuzhra.dat"), SavedTextOf(f.panel->state));
}

QTEST_MAIN(HeldFileTest)
#include "held_file_test.moc"

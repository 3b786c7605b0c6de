// The console and a station as programs of their own on this computer's
// loopback, killed at the worst moments: nothing the console said it did is
// lost, nothing is done twice, and a station's death holds nothing up.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

#include "game/game_state.h"
#include "game/state_file.h"

namespace {

// The console peer (console_peer.cpp) in the test's folder.
struct Console {
    explicit Console(const QString& folder) {
        process.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(ZUZHRA_CONSOLE_PEER), {});
    }
    // The process is waited for after the kill, so it is gone before the test starts another
    // console in the same folder. A test that has killed it already loses nothing here: with no
    // process running, the wait returns at once.
    ~Console() {
        process.kill();
        process.waitForFinished();
    }
    // The next line the console prints that begins with `lead`.
    QString Line(const QString& lead) {
        QElapsedTimer clock;
        clock.start();
        // Lines that do not begin with `lead` are read and dropped, so callers must ask for lines
        // in the order the console prints them. After ten seconds without a match the result is
        // empty.
        while (clock.elapsed() < 10000) {
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith(lead)) return line.mid(lead.size());
            }
            process.waitForReadyRead(100);
        }
        return {};
    }
    bool Started() {
        // An empty answer turns into port 0, which the check below takes for a failed start. The
        // port is asked for first; a box line printed before it would be dropped.
        port = static_cast<quint16>(Line("port ").toUInt());
        code = NextCode();
        return port != 0 && code.size() == 6;
    }
    // The box shows the code in two groups, so "012 345" comes back as "012345". A box without
    // such digits gives an empty code.
    QString NextCode() {
        const QRegularExpressionMatch digits =
            QRegularExpression(QStringLiteral("(\\d{3}) (\\d{3})")).match(Line("box "));
        return digits.captured(1) + digits.captured(2);
    }
    QProcess process;
    quint16 port = 0;
    QString code;
};

// Speaks the station's messages by hand, so a test chooses the command ids itself. Messages reach
// `received` only while an event loop runs, as inside qWaitFor; a plain blocking wait would see
// none.
struct Station {
    explicit Station(quint16 port) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            received << QJsonDocument::fromJson(text.toUtf8()).object();
        });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/stanice").arg(port)));
    }
    void Say(const QJsonObject& message) {
        socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    // Waits for the link to open before it speaks, since a message sent on an unconnected socket
    // is not delivered. Each of the two waits has its own five seconds.
    bool Joined(const QString& code) {
        if (!QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; },
                             5000))
            return false;
        Say({{"typ", "pripojit"}, {"verze", 1}, {"kod", code}});
        return QTest::qWaitFor([this] { return Answer("prijato").has_value(); }, 5000);
    }
    // The id is the caller's: the same id marks the same command sent again, a new id a new one.
    void Send(const QString& id, const QString& amount) {
        Say({{"typ", "prikaz"},
             {"id", id},
             {"prikaz", "poslani"},
             {"pole", QJsonArray{"A", "B", amount}}});
    }
    // The earliest match in order of arrival is returned, and an empty id matches a message with
    // whatever id.
    std::optional<QJsonObject> Answer(const QString& type, const QString& id = {}) const {
        for (const QJsonObject& m : received)
            if (m.value("typ").toString() == type &&
                (id.isEmpty() || m.value("id").toString() == id))
                return m;
        return std::nullopt;
    }
    QWebSocket socket;
    QList<QJsonObject> received;
};

// Reads the money from the file on disk, not from the console, so it shows what a killed console
// leaves behind. A file that cannot be opened gives -1.
int SavedMoney(const QString& folder, int player) {
    QFile file(folder + "/zuzhra.dat");
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    zuzhra::GameState state;
    zuzhra::LoadStateFile(state, std::string_view(bytes.constData(), bytes.size()));
    return state.Money[player];
}

// Both files are closed on return, so their contents are written out before a console starts in
// the folder.
void WriteLists(const QString& folder) {
    QFile ips(folder + "/ipcka.txt"), yields(folder + "/vynosy.txt");
    QVERIFY(ips.open(QIODevice::WriteOnly) && yields.open(QIODevice::WriteOnly));
    ips.write("10.0.0.1\r\n10.0.0.2\r\n");
    yields.write("1000\t2000\t3000\t4000\t5000\r\n");
}

}  // namespace

class ProcessesTest : public QObject {
    Q_OBJECT
  private slots:
    void aConsoleKilledMidAnswerDoesACommandOnceWhenItIsSentAgain();
    void aStationKilledHoldsNothingUp();
};

// The console killed at once, a few milliseconds later, or after its answer:
// whichever, the station sends its command again under its id to the console
// started again, and the game has it once.
void ProcessesTest::aConsoleKilledMidAnswerDoesACommandOnceWhenItIsSentAgain() {
    // One folder serves all rounds, so each console goes on from the game the killed one left.
    // Declared first, it is removed only after the consoles are gone.
    QTemporaryDir folder;
    WriteLists(folder.path());
    int startA = -1, startB = -1;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        const QString id = QStringLiteral("kill:%1").arg(round);
        {
            Console console(folder.path());
            QVERIFY(console.Started());
            // The -1 means not read yet: the starting money is taken once, before the first
            // command, and every round counts against it.
            if (startA < 0) {
                startA = SavedMoney(folder.path(), 1);
                startB = SavedMoney(folder.path(), 2);
            }
            Station station(console.port);
            QVERIFY(station.Joined(console.code));
            station.Send(id, "1");
            // Hands the command to the system now, without waiting for the event loop, so it can
            // be on its way even in the rounds that wait 0 ms.
            station.socket.flush();
            // Round 5 gives 5 % 4 * 4 = 4 ms; the twelve rounds try each wait three times.
            QTest::qWait(round % 4 * 4);  // 0, 4, 8 or 12 ms: before, during or after the answer
            console.process.kill();
            QVERIFY(console.process.waitForFinished(5000));
        }
        Console again(folder.path());
        QVERIFY(again.Started());
        Station station(again.port);
        QVERIFY(station.Joined(again.code));
        station.Send(id, "1");
        QVERIFY(QTest::qWaitFor([&] { return station.Answer("odpoved", id).has_value(); }, 5000));
        const QString box = station.Answer("odpoved", id)
                                ->value("okna")
                                .toArray()[0]
                                .toObject()
                                .value("text")
                                .toString();
        // Two texts are right: the transfer's own box, or the notice that the console had already
        // carried it out before it was killed.
        QVERIFY2(
            box.contains("A poslal B 1") || box.contains(QStringLiteral("už konzole provedla")),
            qPrintable(box));
    }
    // Each round moves 1 from A to B, so from 100 A must end at 88. A lost command would leave 89,
    // a doubled one 87.
    QTRY_COMPARE_WITH_TIMEOUT(SavedMoney(folder.path(), 1), startA - kRounds, 5000);
    QCOMPARE(SavedMoney(folder.path(), 2), startB + kRounds);
}

// A real station program joins, and is killed; the console goes on for the
// next station at once.
void ProcessesTest::aStationKilledHoldsNothingUp() {
    QTemporaryDir folder;
    WriteLists(folder.path());
    Console console(folder.path());
    QVERIFY(console.Started());
    QProcess station;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    station.setProcessEnvironment(environment);
    station.start(
        QStringLiteral(ZUZHRA_PROGRAM),
        {"--pripojit", QStringLiteral("127.0.0.1:%1").arg(console.port), "--kod", console.code});
    QVERIFY(station.waitForStarted(5000));
    // Joined: the console lists it (a loaded machine starts a program slowly).
    QString listed;
    QElapsedTimer clock;
    clock.start();
    // The list is asked for anew each turn, since an answer shows only that moment. The clock is
    // looked at between turns, so a slow last answer can overrun the 30 seconds.
    while (!listed.contains("Stanice 1") && clock.elapsed() < 30000) {
        QTest::qWait(200);
        console.process.write("stanice\n");
        listed = console.Line("stanice ");
    }
    QVERIFY2(listed.contains("Stanice 1 (127.0.0.1)"), qPrintable(listed));
    station.kill();
    QVERIFY(station.waitForFinished(5000));
    console.process.write("kod\n");
    // Leaves the old code behind: the next station joins with the one printed after the "kod"
    // request.
    console.code = console.NextCode();

    Station next(console.port);
    QVERIFY(next.Joined(console.code));
    const int a = SavedMoney(folder.path(), 1);
    next.Send("next:1", "5");
    QVERIFY(QTest::qWaitFor([&] { return next.Answer("odpoved", "next:1").has_value(); }, 5000));
    // Compared at once, with no retry: the transfer must be in the file by the time its answer
    // reaches the station.
    QCOMPARE(SavedMoney(folder.path(), 1), a - 5);
}

// Without a GUI application the test still has the event loop its sockets need; the programs with
// windows run as processes of their own.
QTEST_GUILESS_MAIN(ProcessesTest)
#include "processes_test.moc"

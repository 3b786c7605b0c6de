// The command line: the board's port, the console a station joins, and every
// line that cannot be read refused with a word of why.

#include "net/start_options.h"

#include <QtTest>

using zuzhra::net::ReadStartOptions;
using zuzhra::net::StartOptions;

// Checks the command line reader against a table of argument lists. QtTest runs lines() once for
// each row that lines_data() adds, and each run gives the row's arguments to ReadStartOptions. A
// row marked as refused only needs an error text, whatever its wording; an accepted row must match
// in every value.
class StartOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void lines_data();
    void lines();
};

// Each row streams its values in the order of these columns and with their types, and lines()
// fetches them by the same names. A 0 or an empty text stands for an option not given.
void StartOptionsTest::lines_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("boardPort");  // 0: none
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << QStringList{} << 0 << "" << 0 << "" << false;
    QTest::newRow("board") << QStringList{"--tabule", "8765"} << 8765 << "" << 0 << "" << false;
    QTest::newRow("station") << QStringList{"--pripojit", "192.168.1.20:8765"} << 0
                             << "192.168.1.20" << 8765 << "" << false;
    // The code stays text: read as a number, "012345" would lose its leading zero.
    QTest::newRow("station with its code") << QStringList{"--pripojit", "pc:1", "--kod", "012345"}
                                           << 0 << "pc" << 1 << "012345" << false;
    // The address has colons of its own, so the brackets mark where it ends and the port begins.
    // They are not part of the result.
    QTest::newRow("IPv6 in brackets")
        << QStringList{"--pripojit", "[fe80::1]:8765"} << 0 << "fe80::1" << 8765 << "" << false;
    QTest::newRow("board, joined") << QStringList{"--tabule=80"} << 80 << "" << 0 << "" << false;
    QTest::newRow("highest port") << QStringList{"--tabule", "65535"} << 65535 << "" << 0 << ""
                                  << false;
    QTest::newRow("station, joined")
        << QStringList{"--pripojit=pc:9", "--kod=1"} << 0 << "pc" << 9 << "1" << false;
    QTest::newRow("port negative") << QStringList{"--tabule", "-5"} << 0 << "" << 0 << "" << true;
    QTest::newRow("port a word") << QStringList{"--tabule", "osm"} << 0 << "" << 0 << "" << true;
    QTest::newRow("port empty, joined") << QStringList{"--tabule="} << 0 << "" << 0 << "" << true;
    QTest::newRow("port 0") << QStringList{"--tabule", "0"} << 0 << "" << 0 << "" << true;
    // One above the highest 16-bit number: cut to 16 bits, 65536 would become 0.
    QTest::newRow("port too high")
        << QStringList{"--tabule", "65536"} << 0 << "" << 0 << "" << true;
    QTest::newRow("port no number") << QStringList{"--tabule", "80a"} << 0 << "" << 0 << "" << true;
    QTest::newRow("port missing") << QStringList{"--tabule"} << 0 << "" << 0 << "" << true;
    QTest::newRow("address without port")
        << QStringList{"--pripojit", "192.168.1.20"} << 0 << "" << 0 << "" << true;
    QTest::newRow("port without address")
        << QStringList{"--pripojit", ":8765"} << 0 << "" << 0 << "" << true;
    // Each option reads well alone; together they are refused. The values 1, "a" and 2 are not
    // compared, as the row is a refused one.
    QTest::newRow("both") << QStringList{"--tabule", "1", "--pripojit", "a:2"} << 1 << "a" << 2
                          << "" << true;
    QTest::newRow("unknown option") << QStringList{"--smazat"} << 0 << "" << 0 << "" << true;
    QTest::newRow("a 100 kB argument")
        << QStringList{QString(100000, 'x')} << 0 << "" << 0 << "" << true;
}

void StartOptionsTest::lines() {
    QFETCH(QStringList, arguments);
    QFETCH(int, boardPort);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, code);
    QFETCH(bool, refused);
    const StartOptions options = ReadStartOptions(arguments);
    QCOMPARE(!options.error.isEmpty(), refused);
    // What a refused line leaves in the other fields is not checked.
    if (refused) return;
    // No board port reads as 0 here, which cannot be mistaken for a real one, since port 0 is
    // itself refused.
    QCOMPARE(options.boardPort.value_or(0), boardPort);
    QCOMPARE(options.consoleAddress, address);
    QCOMPARE(int(options.consolePort), port);
    QCOMPARE(options.code, code);
    // A station is expected exactly when a console's port was given.
    QCOMPARE(options.Station(), port != 0);
}

QTEST_GUILESS_MAIN(StartOptionsTest)
#include "start_options_test.moc"

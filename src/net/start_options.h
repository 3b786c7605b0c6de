#pragma once

// What the program was started for, from its command line.

#include <QString>
#include <QStringList>
#include <optional>

namespace zuzhra::net {

struct StartOptions {
    // --tabule PORT: the board served on PORT on every interface.
    std::optional<quint16> boardPort;
    // --pripojit ADRESA:PORT: a station of the console there.
    QString consoleAddress;
    quint16 consolePort = 0;
    // --kod KOD: the station's code given ahead, for a script that joins.
    QString code;
    // Why the line could not be read, in Czech; empty when it could.
    QString error;

    bool Station() const { return consolePort != 0; }
};

// Reads the arguments after the program's name.
StartOptions ReadStartOptions(const QStringList& arguments);

}  // namespace zuzhra::net

/*
 * Turns the argument list into StartOptions in two passes: the first splits joined options, the
 * second walks the options and takes each value from the argument after it. The first error ends
 * the walk, and what was read before it stays filled in, so `error` has to be looked at before the
 * other fields.
 */
#include "net/start_options.h"

#include <QHostAddress>

namespace zuzhra::net {

namespace {

// The range is checked before the cast: 65536 would otherwise wrap to 0, which Station() takes for
// no console.
std::optional<quint16> PortOf(const QString& text) {
    bool number = false;
    const uint port = text.toUInt(&number);
    if (!number || port == 0 || port > 65535) return std::nullopt;
    return static_cast<quint16>(port);
}

}  // namespace

StartOptions ReadStartOptions(const QStringList& given) {
    // "--tabule=8765" reads as "--tabule 8765".
    QStringList arguments;
    for (const QString& argument : given) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // Only the first '=' splits, so "--kod=a=b" gives "--kod" and "a=b"; "--=x" stays whole
        // and ends as an unknown option.
        if (argument.startsWith(QLatin1String("--")) && equals > 2)
            arguments << argument.left(equals) << argument.mid(equals + 1);
        else
            arguments << argument;
    }
    StartOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // An option standing last without its value falls through to the unknown option error.
        const bool hasValue = i + 1 < arguments.size();
        if (option == QLatin1String("--tabule") && hasValue) {
            options.boardPort = PortOf(arguments[++i]);
            if (!options.boardPort)
                options.error = QStringLiteral("Port za --tabule musí být číslo od 1 do 65535.");
        } else if (option == QLatin1String("--pripojit") && hasValue) {
            // The port after the last colon, so that an IPv6 address in
            // brackets ([fe80::1]:8765) reads too.
            const QString value = arguments[++i];
            // In "[fe80::1]:8765" the colon is at 9. With no colon it is -1, and the port stays
            // empty.
            const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
            QString host = value.left(colon);
            if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
                host = host.mid(1, host.size() - 2);
            const std::optional<quint16> port =
                colon > 0 ? PortOf(value.mid(colon + 1)) : std::nullopt;
            if (!port || host.isEmpty()) {
                options.error = QStringLiteral(
                    "Za --pripojit patří adresa konzole a port, například 192.168.1.20:8765.");
            } else {
                // Set only together, so Station() being true means there is a host too.
                options.consoleAddress = host;
                options.consolePort = *port;
            }
        } else if (option == QLatin1String("--kod") && hasValue) {
            options.code = arguments[++i];
        } else {
            options.error = QStringLiteral(
                                "Neznámá volba „%1“. Program zná --tabule PORT, "
                                "--pripojit ADRESA:PORT a --kod KOD.")
                                .arg(option);
        }
        if (!options.error.isEmpty()) break;
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (options.error.isEmpty() && options.Station() && options.boardPort)
        options.error = QStringLiteral(
            "Volby --tabule a --pripojit nejdou použít spolu: tabuli ukazuje konzole, ne stanice.");
    return options;
}

}  // namespace zuzhra::net

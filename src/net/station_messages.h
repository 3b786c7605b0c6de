#pragma once

// The messages a station and the console exchange, one JSON object per
// WebSocket text message; docs/stanice-protokol.md describes the set. Made
// and checked here, so that both ends and the tests speak one form.

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zuzhra::net {

inline constexpr int kProtocolVersion = 1;
// A station's message is a press with its fields: far below this. The
// console's game for a station is its state file, a few tens of kilobytes.
inline constexpr qint64 kMostFromStation = 64 * 1024;
inline constexpr qint64 kMostFromConsole = 4 * 1024 * 1024;
// A station that reads nothing while the console writes to it is let go
// rather than kept in memory.
inline constexpr qint64 kMostUnsent = 8 * 1024 * 1024;

// The object of a message, or none when it is no JSON object with a text "typ".
std::optional<QJsonObject> ReadMessage(const QString& text);
QString WriteMessage(const QJsonObject& message);
// A command's id as a station makes it: letters, digits, ':' '-' '_', 1 to 64.
bool ValidCommandId(const QString& id);

}  // namespace zuzhra::net

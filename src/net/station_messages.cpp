/*
 * Reads and writes messages as JSON text, and checks command ids.
 */
#include "net/station_messages.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace zuzhra::net {

std::optional<QJsonObject> ReadMessage(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    QJsonObject message = document.object();
    // A missing "typ" reads as undefined, so it is refused just like one that is no string.
    if (!message.value(QStringLiteral("typ")).isString()) return std::nullopt;
    return message;
}

QString WriteMessage(const QJsonObject& message) {
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// Takes 1 to 64 characters; isLetterOrNumber alone would let "č" through, so the bound of 128
// keeps it to ASCII.
bool ValidCommandId(const QString& id) {
    if (id.isEmpty() || id.size() > 64) return false;
    for (const QChar c : id)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u':' && c != u'-' && c != u'_')
            return false;
    return true;
}

}  // namespace zuzhra::net

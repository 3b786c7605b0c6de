#pragma once

// Debian's Chromium, headless, as the tests' real browser: pages opened in
// tabs of their own and read through the browser's DevTools protocol over a
// websocket, so that what a page shows after its live updates can be asked at
// any moment; and pictures of a page at a window's size.

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>
#include <map>
#include <memory>

class HeadlessChromium {
  public:
    static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }
    static QString Missing() {
        return QStringLiteral(
            "chromium is not installed: the Debian package chromium (scripts/install-deps.sh "
            "installs it)");
    }

    // The options every run takes, in a profile of its own that goes with it.
    static QStringList Options(const QString& profile) {
        QStringList options = {QStringLiteral("--headless"),
                               QStringLiteral("--disable-gpu"),
                               QStringLiteral("--disable-quic"),
                               QStringLiteral("--no-first-run"),
                               QStringLiteral("--disable-background-networking"),
                               QStringLiteral("--disable-component-update"),
                               QStringLiteral("--disable-sync"),
                               QStringLiteral("--user-data-dir=") + profile};
        // Chromium's sandbox refuses to run as root, as a container's tests do.
        if (::geteuid() == 0) options << QStringLiteral("--no-sandbox");
        return options;
    }

    ~HeadlessChromium() {
        socket_.close();
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) process_.kill();
            process_.waitForFinished(5000);
        }
        RemoveProfile(profile_);
    }

    // Started with its DevTools on a port of its choosing; the text of what
    // went wrong, or empty.
    QString Start() {
        if (Program().isEmpty()) return Missing();
        if (!profile_.isValid()) return QStringLiteral("no folder for Chromium's profile");
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(Program(), Options(profile_.path())
                                      << QStringLiteral("--remote-debugging-port=0")
                                      << QStringLiteral("about:blank"));
        if (!process_.waitForStarted(10000)) return QStringLiteral("chromium did not start");
        // Chromium writes its port and the browser's path once it listens.
        QFile active(profile_.filePath(QStringLiteral("DevToolsActivePort")));
        QElapsedTimer clock;
        clock.start();
        QList<QByteArray> lines;
        while (clock.elapsed() < 30000) {
            if (active.open(QIODevice::ReadOnly)) {
                lines = active.readAll().split('\n');
                active.close();
                if (lines.size() >= 2 && !lines[1].isEmpty()) break;
            }
            if (process_.state() == QProcess::NotRunning)
                return QStringLiteral("chromium ended: ") +
                       QString::fromLocal8Bit(process_.readAll());
            QTest::qWait(50);
        }
        if (lines.size() < 2) return QStringLiteral("chromium opened no DevTools port");
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.contains(QStringLiteral("id")))
                answers_[message.value("id").toInt()] = message;
        });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2")
                              .arg(QString::fromLatin1(lines[0].trimmed()),
                                   QString::fromLatin1(lines[1].trimmed()))));
        clock.restart();
        while (socket_.state() != QAbstractSocket::ConnectedState && clock.elapsed() < 10000)
            QTest::qWait(20);
        if (socket_.state() != QAbstractSocket::ConnectedState)
            return QStringLiteral("no link to chromium's DevTools: ") + socket_.errorString();
        return {};
    }

    // A tab showing `url`; its session's id, or empty.
    QString Open(const QUrl& url) {
        const QJsonObject target =
            Call(QStringLiteral("Target.createTarget"), {{"url", url.toString()}}, {});
        const QString id = target.value("result").toObject().value("targetId").toString();
        if (id.isEmpty()) return {};
        const QJsonObject attached = Call(QStringLiteral("Target.attachToTarget"),
                                          {{"targetId", id}, {"flatten", true}}, {});
        return attached.value("result").toObject().value("sessionId").toString();
    }

    // The object a script in that tab makes with JSON.stringify; an empty
    // one when the script failed.
    QJsonObject Evaluate(const QString& session, const QString& expression) {
        const QJsonObject answer =
            Call(QStringLiteral("Runtime.evaluate"),
                 {{"expression", expression}, {"returnByValue", true}}, session);
        const QJsonObject result = answer.value("result").toObject().value("result").toObject();
        return QJsonDocument::fromJson(result.value("value").toString().toUtf8()).object();
    }

    // A picture of `url` at a window of `size`, by a Chromium of its own;
    // what went wrong, or empty.
    static QString Screenshot(const QUrl& url, const QSize& size, const QString& png) {
        if (Program().isEmpty()) return Missing();
        QTemporaryDir profile;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(
            Program(),
            Options(profile.path())
                << QStringLiteral("--hide-scrollbars")
                << QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height())
                << QStringLiteral("--virtual-time-budget=3000")
                << QStringLiteral("--screenshot=") + png << url.toString());
        // The server it reads is in this process: the loop runs while it waits.
        QElapsedTimer clock;
        clock.start();
        while (process.state() != QProcess::NotRunning && clock.elapsed() < 60000) QTest::qWait(20);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
            return QStringLiteral("chromium took too long for the picture");
        }
        if (!QFile::exists(png))
            return QStringLiteral("no picture: ") + QString::fromLocal8Bit(process.readAll());
        return {};
    }

  private:
    // Chromium's helpers end a moment after it and may still write to its
    // profile: removed once they have.
    static void RemoveProfile(QTemporaryDir& profile) {
        profile.setAutoRemove(false);
        QElapsedTimer clock;
        clock.start();
        do {
            QTest::qWait(100);
            if (QDir(profile.path()).removeRecursively() && !QDir(profile.path()).exists()) return;
        } while (clock.elapsed() < 5000);
    }

    QJsonObject Call(const QString& method, const QJsonObject& params, const QString& session) {
        const int id = ++lastId_;
        QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
        if (!session.isEmpty()) message.insert("sessionId", session);
        socket_.sendTextMessage(
            QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        QElapsedTimer clock;
        clock.start();
        while (!answers_.count(id) && clock.elapsed() < 15000 &&
               socket_.state() == QAbstractSocket::ConnectedState)
            QTest::qWait(5);
        const auto answer = answers_.find(id);
        if (answer == answers_.end()) return {};
        QJsonObject found = answer->second;
        answers_.erase(answer);
        return found;
    }

    QTemporaryDir profile_;
    QProcess process_;
    QWebSocket socket_;
    std::map<int, QJsonObject> answers_;
    int lastId_ = 0;
};

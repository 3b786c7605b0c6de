#pragma once

// A control panel and its visualization window in a scratch folder of their
// own, with every box answered by the test instead of a person.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/state_file.h"
#include "ui/ZUZhra_control.h"
#include "ui/ZUZhra_vis.h"
#include "ui/qt_platform.h"

// The state file text of a game, as a save writes it.
inline QByteArray SavedTextOf(const zuzhra::GameState& state) {
    return QByteArray::fromStdString(zuzhra::StateFileText(state));
}

struct RecordedBox {
    zuzhra::BoxKind kind;
    QString text;
};

// The program's platform with the boxes answered and the clock set by the
// test; `real` lets the boxes open as the program opens them.
class TestPlatform : public zuzhra::QtPlatform {
  public:
    double Now() override { return now; }
    void ShowBox(zuzhra::BoxKind kind, const std::string& text) override {
        if (real) return QtPlatform::ShowBox(kind, text);
        const QString shown = zuzhra::FromCp1250(text);
        boxes.push_back({kind, shown});
        if (onBox) onBox(kind, shown);
    }
    bool Ask(const std::string& text) override {
        if (real) return QtPlatform::Ask(text);
        questions << zuzhra::FromCp1250(text);
        return answer;
    }
    // Answered with `choice`, or the last button (the one that ends the asking).
    size_t Choose(const std::string& text, const std::vector<std::string>& buttons) override {
        if (real) return QtPlatform::Choose(text, buttons);
        questions << zuzhra::FromCp1250(text);
        return choice < buttons.size() ? choice : buttons.size() - 1;
    }

    std::vector<RecordedBox> boxes;
    std::function<void(zuzhra::BoxKind, const QString&)> onBox;
    QStringList questions;  // asked so far, each answered with `answer`
    bool answer = false;
    size_t choice = SIZE_MAX;  // the button a question with buttons is answered with
    double now = 46000.5;      // a moment in 2025; the clock only moves when a test moves it
    bool real = false;
};

class PanelFixture {
  public:
    PanelFixture() {
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    ~PanelFixture() {
        vis.reset();
        panel.reset();
        QDir::setCurrent(previousDir_);
    }

    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }
    void WriteInputLists() {
        WriteFile("ipcka.txt", "10.0.0.1\r\n10.0.0.2\r\n10.0.0.3\r\n10.0.1.3\r\n");
        WriteFile("vynosy.txt", "1000\t2000\t3000\t4000\t5000\r\n1100\t2100\t3100\t4100\t5100\r\n");
    }

    // Creates the two windows as the program does and runs the start-up.
    void Start() {
        panel = std::make_unique<TfControl>(platform);
        vis = std::make_unique<TfVis>();
        panel->AttachVis(vis.get());
        panel->FormShow();
    }

    // The usual beginning: both input lists in the folder, then the start-up.
    void StartGame() {
        WriteInputLists();
        Start();
    }

    QStringList Messages() const {
        QStringList texts;
        for (const RecordedBox& box : boxes) texts << box.text;
        return texts;
    }

    QString Dir() const { return dir_.path(); }

    TestPlatform platform;
    // The platform's, under the names the tests use.
    std::vector<RecordedBox>& boxes = platform.boxes;
    std::function<void(zuzhra::BoxKind, const QString&)>& onBox = platform.onBox;
    QStringList& questions = platform.questions;
    bool& answer = platform.answer;
    double& now = platform.now;
    std::unique_ptr<TfControl> panel;
    std::unique_ptr<TfVis> vis;

  private:
    QTemporaryDir dir_;
    QString previousDir_;
};

// The main of every window benchmark: Qt's offscreen platform with the
// screens the benchmark is about, in a scratch folder, then Google Benchmark.

#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>

namespace zuzhra {

struct OffscreenScreen {
    const char* name;
    int x;
    int y;
    int width;
    int height;
};

// The full-HD projector the players' window was made for: on the offscreen
// platform's own 800 x 600 screen it would be shrunk to fit, which is the
// laptop's case, not the game's.
inline constexpr OffscreenScreen kFullHdProjector{"projector", 0, 0, 1920, 1080};

// Runs the benchmarks named on the command line with `screens` as the
// offscreen platform's screens. The current folder is a scratch folder that
// lives as long as the run, so the files the windows write go there;
// `prepare` runs once the application exists, before the first benchmark.
inline int RunOffscreenBenchmarks(int argc, char** argv,
                                  std::initializer_list<OffscreenScreen> screens,
                                  const std::function<void()>& prepare = {}) {
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) return 1;
    QJsonArray list;
    for (const OffscreenScreen& screen : screens)
        list.append(QJsonObject{{"name", screen.name},
                                {"x", screen.x},
                                {"y", screen.y},
                                {"width", screen.width},
                                {"height", screen.height}});
    QFile file(QStringLiteral("screens.json"));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(QJsonDocument(QJsonObject{{"screens", list}}).toJson());
    file.close();
    // Relative: the platform's options are split at colons, which a Windows
    // path would have.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    QApplication app(argc, argv);
    if (prepare) prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zuzhra

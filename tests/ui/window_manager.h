#pragma once

// A window manager tells a window's frame late and places new windows by its
// own rules, which the offscreen platform never does. A test function that
// needs one starts with
//   SKIP_UNLESS_UNDER_WINDOW_MANAGER();
// and is named in tests/ui/CMakeLists.txt by zuzhra_window_manager_test, which
// makes it a CTest entry of its own: the suite runs that function alone on a
// virtual X screen with openbox (scripts/virtual-screen.sh). In the suite's
// own run on the offscreen platform it is skipped.

#include <QGuiApplication>
#include <QtTest>

#define SKIP_UNLESS_UNDER_WINDOW_MANAGER()                                           \
    do {                                                                             \
        if (QGuiApplication::platformName() != QLatin1String("xcb"))                 \
            QSKIP("needs a window manager: its own CTest entry runs it on openbox"); \
    } while (false)

// Starts a command and waits until its first top-level window has been both
// mapped and painted; prints the two moments in milliseconds from the start.
// Measures any program the same way, so two can be compared honestly:
//   first_paint ZUZhra        first_paint bare_window
// Needs an X server with the DAMAGE extension (Xvfb has it).

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_paint COMMAND [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_paint: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_paint: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    // Every top-level window the command creates starts as a child of the root.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    std::set<Window> watched;
    Window mapped = 0;
    double mappedAt = -1, paintedAt = -1;
    while (paintedAt < 0) {
        if (MillisecondsSince(start) > 30000) break;
        if (!XPending(display)) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) break;  // ended without a window
            usleep(200);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect) {
            const Window window = event.xcreatewindow.window;
            watched.insert(window);
            XSelectInput(display, window, StructureNotifyMask);
            XDamageCreate(display, window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && watched.count(event.xmap.window) && !mapped) {
            mapped = event.xmap.window;
            mappedAt = MillisecondsSince(start);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (mapped && damage->drawable == mapped) paintedAt = MillisecondsSince(start);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (paintedAt < 0) {
        std::fprintf(stderr, "first_paint: no painted window from %s\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %.1f\n", mappedAt, paintedAt);
    return 0;
}

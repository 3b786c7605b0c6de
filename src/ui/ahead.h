#pragma once

// Work the panel's first picture would otherwise wait for, done on a thread of
// its own while the panel is built.

#include <thread>

namespace zuzhra {

// Begins what the panel's first picture waits for and no widget holds: the
// session bus connection that the accessibility bridge of the X11 and Wayland
// platforms makes the first time a control is named. Elsewhere it starts no
// thread. (The image format plugins stay with the GUI thread: listed from a
// second thread while the panel is built, they crashed the Windows build, and
// loaded in the window manager's map wait they cost the first picture nothing
// measurable.) Needs the application object; the thread is joined when this
// is destroyed.
class AheadOfPanel {
  public:
    AheadOfPanel();

  private:
    std::jthread thread_;
};

}  // namespace zuzhra

#pragma once

// Work the panel's first picture would otherwise wait for, done ahead of it:
// what no widget needs on a thread of its own, and the panel's fonts on the
// GUI thread meanwhile.

#include <QFont>
#include <initializer_list>
#include <thread>

namespace zuzhra {

// Begins, on its own thread, what the panel's first picture waits for and no
// widget holds: the session bus connection that the accessibility bridge of
// the X11 and Wayland platforms makes the first time a control is named.
// (The image format plugins stay with the GUI thread: listed from a second
// thread while the panel is built, they crashed the Windows build, and loaded
// in the window manager's map wait they cost the first picture nothing
// measurable.) Needs the application object; joins the thread when destroyed.
class AheadOfPanel {
  public:
    AheadOfPanel();
    ~AheadOfPanel();
    AheadOfPanel(const AheadOfPanel&) = delete;
    AheadOfPanel& operator=(const AheadOfPanel&) = delete;

  private:
    std::thread thread_;
};

// Loads the fonts' engines for this thread and measures a text with each, as
// their first measurement would.
void LoadFonts(std::initializer_list<QFont> fonts);

}  // namespace zuzhra

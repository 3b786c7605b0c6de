#pragma once

#include <QIcon>

namespace zuzhra {

// The program's icon, the picture of data/zuzhra.svg (the desktop's menu
// shows that file), painted here so that it needs neither an installed icon
// theme nor Qt's SVG module.
QIcon ProgramIcon();

}  // namespace zuzhra

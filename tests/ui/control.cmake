zuzhra_qt_test(control_test control_test.cpp panel_fixture.h)
zuzhra_qt_test(handlers_test handlers_test.cpp panel_fixture.h)
zuzhra_qt_test(clock_test clock_test.cpp panel_fixture.h)
zuzhra_qt_test(game_test game_test.cpp panel_fixture.h)

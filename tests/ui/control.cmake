zuzhra_qt_test(control_test control_test.cpp panel_fixture.h)

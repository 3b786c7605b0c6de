zuzhra_qt_test(vis_test vis_test.cpp ${PROJECT_SOURCE_DIR}/tools/vis_samples.cpp)
target_include_directories(vis_test PRIVATE ${PROJECT_SOURCE_DIR}/tools)
zuzhra_qt_test(art_label_test art_label_test.cpp)
zuzhra_qt_test(yield_chart_test yield_chart_test.cpp)

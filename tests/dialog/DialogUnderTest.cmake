# Test programs that drive the "Curved Text" dialog. The module keeps the dialog class hidden, so
# each program compiles the dialog's own sources, with its form and the icon bundle.
function(add_dialog_test name)
  add_executable(${name} ${ARGN}
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.h
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.cpp
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.ui
    ${PROJECT_SOURCE_DIR}/commands/CommandSupport.h
    ${PROJECT_SOURCE_DIR}/commands/CommandSupport.cpp
    ${PROJECT_SOURCE_DIR}/images/_resources/resources.qrc)
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  target_include_directories(${name} PRIVATE
    ${PROJECT_SOURCE_DIR}/dialog ${PROJECT_SOURCE_DIR}/commands ${PROJECT_SOURCE_DIR}/tests/dialog)
  target_link_libraries(${name} PRIVATE
    kurvel_test_support KWCommandsBase QMKERNEL TD_Db Qt5::Widgets Qt5::Test)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

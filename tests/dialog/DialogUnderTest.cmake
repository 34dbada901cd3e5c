# Test programs that drive the "Curved Text" dialog.
include(${PROJECT_SOURCE_DIR}/cmake/DialogSources.cmake)

function(add_dialog_test name)
  add_executable(${name} ${ARGN})
  add_dialog_program_sources(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/dialog)
  target_link_libraries(${name} PRIVATE kurvel_test_support Qt5::Test)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# The module keeps the dialog class hidden, so a program that drives the "Curved Text" dialog (a
# test or a benchmark) compiles the dialog's own sources, with its form, the host plumbing it
# stands on and the icon bundle; the module itself takes the same sources.
include_guard(GLOBAL)

# The generated form header (rule in module/CMakeLists.txt) for a target that includes it.
function(use_dialog_form target)
  add_dependencies(${target} KurvelForm)
  target_include_directories(${target} PRIVATE ${KURVEL_FORM_DIR})
  # A build folder from before keeps the target's own generated copy, which its include path
  # would find first and never refresh.
  file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include/ui_Dlg_QT_Kurvel.h)
endfunction()

function(add_dialog_sources target)
  target_sources(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.h
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.cpp
    ${PROJECT_SOURCE_DIR}/module/HostSupport.h
    ${PROJECT_SOURCE_DIR}/module/HostSupport.cpp)
  use_dialog_form(${target})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/dialog ${PROJECT_SOURCE_DIR}/module)
  target_link_libraries(${target} PRIVATE KWCommandsBase QMKERNEL TD_Db Qt5::Widgets)
endfunction()

# A program that drives the dialog: its sources and its own copy of the icon bundle.
function(add_dialog_program_sources target)
  add_dialog_sources(${target})
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/images/_resources/resources.qrc)
  set_target_properties(${target} PROPERTIES AUTORCC ON)
endfunction()

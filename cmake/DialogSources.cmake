# The module keeps the dialog class hidden, so a program that drives the "Curved Text" dialog (a
# test or a benchmark) compiles the dialog's own sources, with its form and the icon bundle.
include_guard(GLOBAL)

function(add_dialog_sources target)
  target_sources(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.h
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.cpp
    ${PROJECT_SOURCE_DIR}/dialog/Dlg_QT_Kurvel.ui
    ${PROJECT_SOURCE_DIR}/commands/CommandSupport.h
    ${PROJECT_SOURCE_DIR}/commands/CommandSupport.cpp
    ${PROJECT_SOURCE_DIR}/images/_resources/resources.qrc)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/dialog ${PROJECT_SOURCE_DIR}/commands)
  target_link_libraries(${target} PRIVATE KWCommandsBase QMKERNEL TD_Db Qt5::Widgets)
endfunction()

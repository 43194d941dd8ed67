# dialog_tests: the program's smaller windows (question dialog, communication settings, transfer
# window, About), its pictures and its help, with numbers written with a point. Included by
# tests/app/CMakeLists.txt.
parmix_add_qt_test(dialog_tests LOCALE C
  SOURCES
    DialogTestSupport.h
    AboutFormTest.cpp
    ComSettingsTest.cpp
    DialogFormTest.cpp
    HelpSystemTest.cpp
    ModbusFormTest.cpp
    PicturesTest.cpp
    PopupFormTest.cpp
  LIBS parmix_app)
target_compile_definitions(dialog_tests PRIVATE PARMIX_HELP_COPY_DIR="${PROJECT_BINARY_DIR}/app/help"
                                                PARMIX_HELP_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/help")

# dialog_tests: the program's smaller windows (question dialog, communication settings, transfer
# window, About), its pictures and its help, on Qt's offscreen platform with an isolated settings
# store (its own main, DialogTestMain.cpp). With PARMIX_GRAB_DIR set, the windows and pictures are
# also saved there as PNG files. Included by tests/app/CMakeLists.txt.
parmix_add_test(dialog_tests
  SOURCES
    DialogTestMain.cpp
    DialogTestSupport.h
    AboutFormTest.cpp
    ComSettingsTest.cpp
    DialogFormTest.cpp
    HelpSystemTest.cpp
    ModbusFormTest.cpp
    PicturesTest.cpp
    PopupFormTest.cpp
  LIBS parmix_app)
if(TARGET dialog_tests)
  target_compile_definitions(dialog_tests PRIVATE PARMIX_HELP_COPY_DIR="${PROJECT_BINARY_DIR}/app/help"
                                                  PARMIX_HELP_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/help")
endif()

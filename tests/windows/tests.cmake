# The tests of a Windows build, run under Wine on Linux (or as they are on Windows): the
# QtTest programs that need no screen, and end-to-end runs of the installed programs and
# of the installer (tests/windows/test_*.sh). Every Wine run of one ctest call shares one
# Wine prefix and X server (tests/windows/lib.sh), so they run one at a time.
set(zarvento_windows_unit_tests
  tst_windows1252 tst_exercisetext tst_exercisefile tst_exercisereload tst_texts tst_scaling tst_platform)

if(CMAKE_HOST_UNIX)
  # The DLLs a test program loads: Qt's and MinGW's runtime, found where they were built.
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(folder ${found} DIRECTORY)
    list(APPEND zarvento_runtime_folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES zarvento_runtime_folders)
  list(JOIN zarvento_runtime_folders ":" runtime)
  set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-run
      ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}:${runtime})
  set(zarvento_source_for_windows Z:${PROJECT_SOURCE_DIR})
else()
  set(zarvento_source_for_windows ${PROJECT_SOURCE_DIR})
endif()

foreach(name IN LISTS zarvento_windows_unit_tests)
  add_executable(${name} ${name}.cpp support/BoxRecorder.cpp support/BoxRecorder.h)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  zarvento_floor(${name} base exercise quiz text ui window app check)
  target_link_libraries(${name} PRIVATE zarvento_app Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "ZARVENTO_SOURCE_DIR=${zarvento_source_for_windows}"
    TIMEOUT ${zarvento_test_guard} RESOURCE_LOCK wine)
endforeach()

# The helper that looks at windows and sends what a session sends, in plain C and Win32.
enable_language(C)
add_executable(winprobe windows/winprobe.c)
target_link_libraries(winprobe PRIVATE dwmapi gdi32)
target_link_options(winprobe PRIVATE -municode)
# An accessibility client from another process, as a screen reader is one.
add_executable(uiaprobe windows/uiaprobe.c)
target_link_libraries(uiaprobe PRIVATE ole32 oleaut32)
target_link_options(uiaprobe PRIVATE -municode)

# What scripts/windows/build installs (the programs with their DLLs, as the zip holds them)
# and where packaging/build-windows puts the installer and the zip.
set(ZARVENTO_WINDOWS_STAGE ${CMAKE_BINARY_DIR}/stage CACHE PATH "The installed Windows programs")
set(ZARVENTO_WINDOWS_PACKAGES ${CMAKE_BINARY_DIR}/packages CACHE PATH "The Windows installer and zip")

if(CMAKE_HOST_UNIX)
  file(GLOB zarvento_wine_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/test_*.sh)
  foreach(script ${zarvento_wine_tests})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME wine_${name} COMMAND bash ${script} ${ZARVENTO_WINDOWS_STAGE} $<TARGET_FILE:winprobe>
                                       ${ZARVENTO_WINDOWS_PACKAGES})
    # Above the sum of the guards one test can meet (tests/windows/lib.sh), and so above the
    # project's guard: on a busy machine a test is slower, and its own guard, not this, says
    # what did not come.
    set_tests_properties(wine_${name} PROPERTIES TIMEOUT 3600 RESOURCE_LOCK wine SKIP_RETURN_CODE 77)
  endforeach()
endif()

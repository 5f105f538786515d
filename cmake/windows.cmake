# Cross build: the screen saver itself, the Windows-side tests (run under Wine)
# and the end-to-end checks of the real .scr.
set(TW_STATIC_LINK -static -static-libgcc -static-libstdc++)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
enable_language(RC)

add_library(tarrowind_win STATIC ${TW_WIN_SOURCES})
target_link_libraries(tarrowind_win PUBLIC tarrowind_core)

add_executable(Tarrowind WIN32 ${CMAKE_SOURCE_DIR}/src/saver/main_win.cpp ${CMAKE_SOURCE_DIR}/src/app/resources.rc)
target_link_libraries(Tarrowind PRIVATE tarrowind_win ${TW_STATIC_LINK})
# Stripped: the debug sections of the static runtime are no use to a user.
target_link_options(Tarrowind PRIVATE -municode -s)
set_target_properties(Tarrowind PROPERTIES OUTPUT_NAME Tarrowind SUFFIX .scr)
include(${CMAKE_SOURCE_DIR}/cmake/release.cmake)

# Tests run the Windows executables through Wine on a private X display.
set(TW_WINE_EXEC ${CMAKE_SOURCE_DIR}/tools/wine-exec)

# Every check under Wine takes a display and Wine prefix, a "Wine
# environment". tools/test.sh sets up TW_WINE_ENVS of them (tools/with-wine-env)
# and runs the checks side by side. The checks are dealt out among the
# environments in turn; each environment is a lock, so ctest runs one check at
# a time in it. A check finds its environment's number in TW_WINE_ENV_ID
# (tests/e2e/lib.sh, tools/wine-exec).
set(TW_WINE_ENVS 2 CACHE STRING "Wine environments the checks under Wine are dealt out among")
if(NOT TW_WINE_ENVS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "TW_WINE_ENVS must be a positive number, not '${TW_WINE_ENVS}'")
endif()
set(tw_next_wine_env 0)
macro(tw_add_wine_check name)
  add_test(NAME ${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 RESOURCE_LOCK wine_env_${tw_next_wine_env}
                                          ENVIRONMENT TW_WINE_ENV_ID=${tw_next_wine_env})
  math(EXPR tw_next_wine_env "(${tw_next_wine_env} + 1) % ${TW_WINE_ENVS}")
endmacro()

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The test framework's own code needs no more than -O1.
target_compile_options(gtest PRIVATE -O1)
target_compile_options(gtest_main PRIVATE -O1)

file(GLOB TW_WIN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*.cpp)
if(TW_WIN_TESTS)
  add_executable(windows_tests ${TW_WIN_TESTS})
  target_include_directories(windows_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/windows)
  target_link_libraries(windows_tests PRIVATE tarrowind_win gtest gtest_main ${TW_STATIC_LINK})
  tw_add_wine_check(windows_tests COMMAND ${TW_WINE_EXEC} $<TARGET_FILE:windows_tests>)
endif()

# The end-to-end checks start the saver in preview mode inside this stand-in
# for the control panel's preview window.
add_executable(preview_host ${CMAKE_SOURCE_DIR}/tests/e2e/preview_host.cpp)
target_link_libraries(preview_host PRIVATE ${TW_STATIC_LINK})

# Tells the running saver that the display went off or on, as the system does.
add_executable(power_notify ${CMAKE_SOURCE_DIR}/tests/e2e/power_notify.cpp)
target_link_libraries(power_notify PRIVATE ${TW_STATIC_LINK})

# Holds a file open against replacing and removing, for the installer's checks.
add_executable(hold_file ${CMAKE_SOURCE_DIR}/tests/e2e/hold_file.cpp)
target_link_libraries(hold_file PRIVATE ${TW_STATIC_LINK})
target_link_options(hold_file PRIVATE -municode)

# Prints the title and the controls of another program's window, for the
# checks of the installer's pages.
add_executable(window_texts ${CMAKE_SOURCE_DIR}/tests/e2e/window_texts.cpp)
target_link_libraries(window_texts PRIVATE ${TW_STATIC_LINK})
target_link_options(window_texts PRIVATE -municode)

# Prints the monitors and the virtual screen as Windows reports them.
add_executable(screen_info ${CMAKE_SOURCE_DIR}/tests/e2e/screen_info.cpp)
target_link_libraries(screen_info PRIVATE ${TW_STATIC_LINK})

# Shows a chosen moment of a game, frozen, for the screenshots of the checks.
add_executable(scene_snapshot ${CMAKE_SOURCE_DIR}/tests/e2e/scene_snapshot.cpp)
target_link_libraries(scene_snapshot PRIVATE tarrowind_win ${TW_STATIC_LINK})

# Shows the hand gripping one piece from four sides, for the hand's checks.
add_executable(hand_closeup ${CMAKE_SOURCE_DIR}/tests/e2e/hand_closeup.cpp)
target_link_libraries(hand_closeup PRIVATE tarrowind_win ${TW_STATIC_LINK})

# Drives the real settings window from another process.
add_executable(settings_driver ${CMAKE_SOURCE_DIR}/tests/e2e/settings_driver.cpp)
target_compile_definitions(settings_driver PRIVATE "TW_WEBSITE_ADDRESS_W=L\"${TARROWIND_WEBSITE}\"" "TW_VERSION_W=L\"${PROJECT_VERSION}\"")
target_link_libraries(settings_driver PRIVATE ${TW_STATIC_LINK})

# End-to-end checks: each script in tests/e2e starts the real Tarrowind.scr,
# in the Wine environment it was dealt when tools/test.sh set them up, or else
# in the display and prefix it finds or makes (then one check at a time).
file(GLOB TW_E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.sh)
foreach(script ${TW_E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  tw_add_wine_check(e2e_${name} COMMAND bash ${script} $<TARGET_FILE:Tarrowind> ${CMAKE_BINARY_DIR}/e2e-output)
endforeach()

# Times the title's construction and the frame with and without it
# (tools/measure-title.sh).
add_executable(title_timing ${CMAKE_SOURCE_DIR}/bench/windows/title_timing.cpp)
target_link_libraries(title_timing PRIVATE tarrowind_win ${TW_STATIC_LINK})

# The least program that shows an OpenGL frame, whose first frame the saver's
# is timed against (tools/measure-start.sh).
add_executable(minimal_wgl WIN32 ${CMAKE_SOURCE_DIR}/bench/windows/minimal_wgl.cpp)
target_link_libraries(minimal_wgl PRIVATE opengl32 gdi32 user32 ${TW_STATIC_LINK})
target_link_options(minimal_wgl PRIVATE -municode)

# The saver with passes left out on request (TW_LEAVE_OUT), whose frames
# tools/measure-frame-cost.sh measures pass by pass.
add_executable(measured_saver WIN32 ${CMAKE_SOURCE_DIR}/bench/windows/measured_saver_main.cpp)
target_link_libraries(measured_saver PRIVATE tarrowind_win ${TW_STATIC_LINK})
target_link_options(measured_saver PRIVATE -municode)
set_target_properties(measured_saver PROPERTIES SUFFIX .scr)

# What makes Tarrowind.scr a release: its Windows resources (manifest, name,
# icon, version), a link time stamp taken from the commit date so that two
# builds of one commit give the same bytes, the installer, and the checks of
# all three.

set(TW_COPYRIGHT "Copyright (c) 2026 Varnek")
set(TW_GENERATED ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/src/app/version.h.in ${TW_GENERATED}/app/version.h @ONLY)

# The icon: the knight rendered from our own mesh, at 16, 32, 48 and 256 px;
# and the side picture of the installer.
find_program(TW_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(TW_CONVERT convert REQUIRED)
set(TW_ICON ${TW_GENERATED}/Tarrowind.ico)
set(TW_WIZARD_BITMAP ${TW_GENERATED}/installer-side.bmp)
set(TW_ICON_SOURCES
  ${CMAKE_SOURCE_DIR}/tools/knight_head/make_artwork.sh
  ${CMAKE_SOURCE_DIR}/tools/knight_head/render_icon.py
  ${CMAKE_SOURCE_DIR}/tools/knight_head/render_views.py
  ${CMAKE_SOURCE_DIR}/src/geometry/knight_head_data.cpp)
add_custom_command(OUTPUT ${TW_ICON} ${TW_WIZARD_BITMAP}
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/knight_head/make_artwork.sh ${TW_ICON} ${TW_WIZARD_BITMAP}
    ${CMAKE_BINARY_DIR}/artwork-work
  DEPENDS ${TW_ICON_SOURCES}
  COMMENT "Rendering the knight icon and installer picture"
  VERBATIM)

# windres finds the manifest and the icon through the include folders.
set(TW_RESOURCES ${CMAKE_SOURCE_DIR}/src/app/resources.rc)
set_source_files_properties(${TW_RESOURCES} PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/app/Tarrowind.manifest;${TW_ICON};${TW_GENERATED}/app/version.h")
target_include_directories(Tarrowind PRIVATE ${CMAKE_SOURCE_DIR}/src/app ${TW_GENERATED})

# The PE time stamp: SOURCE_DATE_EPOCH when it is set, else the date of the
# commit being built. The linker reads it from the environment. A new commit
# configures again, so the stamp follows it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TW_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE TW_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR NOT TW_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(TW_SOURCE_DATE_EPOCH 0)
  endif()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} rev-parse --path-format=absolute
      --git-path HEAD --git-path logs/HEAD
    OUTPUT_VARIABLE git_files OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(git_status EQUAL 0)
    string(REPLACE "\n" ";" git_files "${git_files}")
    foreach(file ${git_files})
      if(EXISTS ${file})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
      endif()
    endforeach()
  endif()
endif()
set_property(TARGET Tarrowind PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TW_SOURCE_DATE_EPOCH}")

# Authenticode signing: TW_SIGN_COMMAND, when set, is a command that signs a
# Windows program in place, given its path as its last argument. It signs the
# saver once it is linked, and the installer and its uninstaller as makensis
# writes them.
set(TW_SIGN_COMMAND "" CACHE STRING "Command that signs a Windows program in place (path appended); empty: unsigned")
set(TW_NSIS_SIGN)
if(TW_SIGN_COMMAND)
  separate_arguments(tw_sign_command UNIX_COMMAND "${TW_SIGN_COMMAND}")
  add_custom_command(TARGET Tarrowind POST_BUILD
    COMMAND ${tw_sign_command} $<TARGET_FILE:Tarrowind>
    COMMENT "Signing Tarrowind.scr"
    VERBATIM)
  set(TW_NSIS_SIGN "-DSIGN=${TW_SIGN_COMMAND}")
endif()

# The installer, built beside the saver, with its texts in each language.
file(GLOB TW_INSTALLER_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/lang/*.nsh)
find_program(TW_MAKENSIS makensis REQUIRED)
set(TW_INSTALLER ${CMAKE_BINARY_DIR}/Tarrowind-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${TW_INSTALLER}
  COMMAND ${TW_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSCR=$<TARGET_FILE:Tarrowind>
    -DICON=${TW_ICON} -DWIZARD_BITMAP=${TW_WIZARD_BITMAP} -DWEBSITE=${TARROWIND_WEBSITE}
    -DOUTFILE=${TW_INSTALLER} ${TW_NSIS_SIGN} ${CMAKE_SOURCE_DIR}/packaging/Tarrowind.nsi
  DEPENDS Tarrowind ${TW_ICON} ${TW_WIZARD_BITMAP} ${CMAKE_SOURCE_DIR}/packaging/Tarrowind.nsi ${TW_INSTALLER_TEXTS}
  COMMENT "Building the installer"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${TW_INSTALLER})

# The installer itself is checked under Wine by tests/e2e/test_installer.sh.
set(TW_RELEASE_OUTPUT ${CMAKE_BINARY_DIR}/release-output)
add_test(NAME release_resources
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/release/test_resources.sh $<TARGET_FILE:Tarrowind>
    ${PROJECT_VERSION} ${TW_RELEASE_OUTPUT})
add_test(NAME release_winget_manifest
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/release/test_winget_manifest.sh ${TW_RELEASE_OUTPUT})
# The release's clean build runs at a low priority: the end-to-end checks that
# may run beside it have time limits, the build has none. The saver of this
# build folder is the other build that its .scr is compared with.
add_test(NAME release_archive
  COMMAND nice -n 10 bash ${CMAKE_SOURCE_DIR}/tests/release/test_release_archive.sh ${TW_RELEASE_OUTPUT}
    $<TARGET_FILE:Tarrowind>)
set_tests_properties(release_archive PROPERTIES TIMEOUT 1200 COST 1000)

# The program folder that an install makes, and the CPack archive that holds it.
#
# zepra finds zepra.dat and its rank files beside its own binary, so it is installed as one
# folder of its own (one per forum), never spread over bin/ and etc/:
#
#   zepra (zepra.exe)   the program
#   zepra.dat           the settings to start from: the example's, every key explained
#   README (README.txt) the usage in short
#   zepra.1             the manual page (Linux, from packaging/zepra.1.in with the version);
#                       zepra.txt, the manual as text (Windows)
#   example/plaza.log   the example log
#
# An install never replaces a zepra.dat that is already in the folder: the template then goes
# to zepra.dat.example beside it. Rank files are never touched.
#
# The Windows folder's text files are Shift-JIS (CP932) with CR LF, for Notepad; they are made
# with groff (the manual as text) and iconv at build time.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND NOT WIN32)
  # A folder of its own, not /usr/local, where zepra.dat would land in /usr/local itself.
  set(CMAKE_INSTALL_PREFIX /opt/zepra CACHE PATH "The program folder an install fills" FORCE)
endif()

set(ZEPRA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The README differs between the two systems in these words.
if(WIN32)
  set(ZEPRA_PROGRAM_FILE zepra.exe)
  set(ZEPRA_README_NAME README.txt)
  set(ZEPRA_MANUAL_LINE "zepra.txt           the manual")
  set(ZEPRA_SHELL_LINE "From the command prompt (cmd), in this folder:")
  set(ZEPRA_RUN_FROM_EXAMPLE "..\\zepra.exe")
  set(ZEPRA_COPY "copy")
  set(ZEPRA_DISPLAY_NOTE [[
A Japanese console (code page 932) shows the output as it is; after chcp 65001 it
is shown converted to UTF-8. Redirected to a file (> out.txt) it stays Shift-JIS,
byte for byte.]])
else()
  set(ZEPRA_PROGRAM_FILE zepra)
  set(ZEPRA_README_NAME README)
  set(ZEPRA_MANUAL_LINE "zepra.1             the manual page (man -l zepra.1)")
  set(ZEPRA_SHELL_LINE "From a shell, in this folder:")
  set(ZEPRA_RUN_FROM_EXAMPLE "../zepra")
  set(ZEPRA_COPY "cp")
  set(ZEPRA_DISPLAY_NOTE [[
On a UTF-8 terminal the output is shown converted to UTF-8; redirected to a file
or a pipe it stays Shift-JIS, byte for byte.]])
endif()
foreach(name ZEPRA_PROGRAM_FILE ZEPRA_README_NAME)
  string(LENGTH "${${name}}" length)
  math(EXPR pad "19 - ${length}")
  string(REPEAT " " ${pad} spaces)
  set(${name}_PADDED "${${name}}${spaces}")
endforeach()
set(ZEPRA_README_UTF8 ${PROJECT_BINARY_DIR}/packaging/README.utf8)
configure_file(${ZEPRA_PACKAGING_DIR}/README.in ${ZEPRA_README_UTF8} @ONLY NEWLINE_STYLE LF)
# The manual page with the version of this build.
set(ZEPRA_MANUAL ${PROJECT_BINARY_DIR}/packaging/zepra.1)
configure_file(${ZEPRA_PACKAGING_DIR}/zepra.1.in ${ZEPRA_MANUAL} @ONLY NEWLINE_STYLE LF)

install(TARGETS zepra RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/examples/plaza.log DESTINATION example)

if(WIN32)
  # README.txt and the manual as text, in CP932 with CR LF.
  find_program(ZEPRA_GROFF groff REQUIRED)
  find_program(ZEPRA_ICONV iconv REQUIRED)
  set(to_cp932 ${ZEPRA_PACKAGING_DIR}/cp932-text)
  set(readme_txt ${PROJECT_BINARY_DIR}/packaging/README.txt)
  set(manual_txt ${PROJECT_BINARY_DIR}/packaging/zepra.txt)
  add_custom_command(OUTPUT ${readme_txt}
    COMMAND sh ${to_cp932} ${ZEPRA_README_UTF8} ${readme_txt}
    DEPENDS ${ZEPRA_README_UTF8} ${to_cp932} VERBATIM)
  add_custom_command(OUTPUT ${manual_txt}
    COMMAND sh -c "\"$1\" -k -man -Tutf8 -rcR=1 -P-cbou -ww \"$2\" >\"$3.utf8\"" sh
            ${ZEPRA_GROFF} ${ZEPRA_MANUAL} ${manual_txt}
    COMMAND sh ${to_cp932} ${manual_txt}.utf8 ${manual_txt}
    DEPENDS ${ZEPRA_MANUAL} ${to_cp932} VERBATIM)
  add_custom_target(zepra_package_texts ALL DEPENDS ${readme_txt} ${manual_txt})
  install(FILES ${readme_txt} ${manual_txt} DESTINATION .)
else()
  install(FILES ${ZEPRA_README_UTF8} DESTINATION . RENAME README)
  install(FILES ${ZEPRA_MANUAL} DESTINATION .)
endif()

# The settings template: zepra.dat in a folder without one, zepra.dat.example beside a
# zepra.dat that is already there (the operator's own settings).
install(CODE "set(ZEPRA_SETTINGS_TEMPLATE \"${ZEPRA_PACKAGING_DIR}/zepra.dat\")")
install(CODE [[
  set(zepra_settings "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/zepra.dat")
  if(EXISTS "${zepra_settings}")
    message(STATUS "Keeping: ${zepra_settings}")
    set(zepra_settings_name zepra.dat.example)
  else()
    set(zepra_settings_name zepra.dat)
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE FILE
       FILES "${ZEPRA_SETTINGS_TEMPLATE}" RENAME "${zepra_settings_name}")
]])

# The archive: one folder zepra-<version>/ holding the program folder.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_NAME zepra)
set(CPACK_PACKAGE_VENDOR zepra)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ranks the members of a bulletin-board forum by their posts")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /zepra-${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
include(CPack)

# Running Windows test binaries under Wine: finding wine64 and wineserver, and the Wine prefix.
#
# zepra_wine_prefix(<launcher>) finds the launcher (Debian installs wine64 outside PATH) and
# wineserver, and sets in the caller's scope:
#   ZEPRA_WINE              the launcher's full path
#   ZEPRA_WINEPREFIX        the prefix: the cache variable of that name, by default inside this
#                           build directory (never ~/.wine, so nothing is left in $HOME)
#   ZEPRA_WINE_ENVIRONMENT  the environment of every Wine run, as a list of NAME=value: the
#                           prefix, no debug output, no desktop integration (which writes menu
#                           files into $HOME), and a UTF-8 locale, so that Wine maps file names
#                           and arguments between UTF-8 and UTF-16
# It also adds the test fixture "wine_prefix": the prefix is made (or brought up to date) once
# before the tests that require it, and the tests wait for its server to end after them.
function(zepra_wine_prefix launcher)
  find_program(ZEPRA_WINE NAMES ${launcher} PATHS /usr/lib/wine REQUIRED)
  get_filename_component(wine_dir ${ZEPRA_WINE} DIRECTORY)
  find_program(ZEPRA_WINESERVER NAMES wineserver HINTS ${wine_dir} PATHS /usr/lib/wine REQUIRED)
  set(ZEPRA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix of the Windows tests")
  set(prefix ${ZEPRA_WINEPREFIX})
  set(environment WINEPREFIX=${prefix} WINEDEBUG=-all
      WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d LC_ALL=C.UTF-8)

  add_test(NAME wine_prefix_setup
           COMMAND ${CMAKE_COMMAND} -E env ${environment} ${ZEPRA_WINE} wineboot)
  add_test(NAME wine_prefix_cleanup
           COMMAND ${CMAKE_COMMAND} -E env ${environment} ${ZEPRA_WINESERVER} -w)
  set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix)
  set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix)

  set(ZEPRA_WINE ${ZEPRA_WINE} PARENT_SCOPE)
  set(ZEPRA_WINE_ENVIRONMENT ${environment} PARENT_SCOPE)
endfunction()

# SPDX-License-Identifier: MIT
# How the build runs its Windows programs under wine, for the tests and the
# benchmark: in a prefix of their own in the build folder, made fresh for a
# run (wine_prefix.cmake), with wine's own messages and the installers of
# .NET and Gecko off. SUBSET_WINE_ENVIRONMENT is that environment, and
# wine-environment.txt in the build folder holds it too, a variable a line.
set(SUBSET_WINE_ENVIRONMENT
  WINEPREFIX=${PROJECT_BINARY_DIR}/wine-prefix
  WINEDEBUG=-all
  WINEDLLOVERRIDES=mscoree,mshtml=)
list(JOIN SUBSET_WINE_ENVIRONMENT "\n" lines)
file(CONFIGURE OUTPUT wine-environment.txt CONTENT "${lines}\n")

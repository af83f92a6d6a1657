# SPDX-License-Identifier: MIT
# What subset.exe says of itself: the version, description and copyright
# that Explorer shows, and a manifest.
set(SUBSET_DESCRIPTION_PT_BR
  "Diz se todos os valores de uma sequência estão em outra")
enable_language(RC)
configure_file(src/subset.manifest.in subset.manifest @ONLY)
configure_file(src/version.rc.in version.rc @ONLY)
target_sources(subset PRIVATE ${PROJECT_BINARY_DIR}/version.rc)

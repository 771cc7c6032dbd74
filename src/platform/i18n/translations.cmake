# visits_add_translations(target [folder]): the Spanish and English texts of
# a target's windows. The files translations/<target>_es.ts and
# translations/<target>_en.ts in `folder` (by default the folder of the
# calling CMakeLists.txt) are compiled to .qm whenever the target builds and
# embedded under :/visits/i18n, where the module's own translators find them
# (platform/i18n/catalogue.h).
#   cmake --build build --target <target>_lupdate    refreshes the target's .ts files
#   cmake --build build --target update_translations refreshes every .ts file
# lupdate writes no source locations (the files stay stable when code moves)
# and drops texts the code no longer has.
function(visits_add_translations target)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  endif()
  qt_add_translations(${target}
    TS_FILES ${folder}/translations/${target}_es.ts ${folder}/translations/${target}_en.ts
    RESOURCE_PREFIX /visits/i18n
    LUPDATE_OPTIONS -locations none -no-obsolete)
endfunction()

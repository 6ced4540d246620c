# Delay-loaded imports: a program linked with a delay-import library instead
# of the normal import library loads that DLL when it first calls one of its
# functions, not at start-up (mingw-w64's runtime brings __delayLoadHelper2).
# Each library is made from the toolchain's own import library, so it offers
# the same functions.

find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)  # sees python3-pefile

# delay_import_library(<dll> <out_var>): sets out_var to the delay-import
# library of <dll>.dll, made at build time by the target delay-import-<dll>.
function(delay_import_library dll out_var)
  set(dir "${CMAKE_BINARY_DIR}/delay-import")
  set(library "${dir}/lib${dll}-delay.a")
  if(NOT TARGET delay-import-${dll})
    find_library(IMPORT_LIBRARY_${dll} NAMES ${dll} REQUIRED)
    math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
    # 32-bit stdcall names end in "@<bytes>", which the DLL's export names
    # do not carry.
    set(kill_at "")
    if(bits EQUAL 32)
      set(kill_at --kill-at)
    endif()
    file(MAKE_DIRECTORY "${dir}")
    # Run in its folder: dlltool names its symbols after the output path.
    add_custom_command(OUTPUT "${library}"
      COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/import-def.sh" "${CMAKE_NM}" "${IMPORT_LIBRARY_${dll}}"
              ${dll}.dll ${bits} ${dll}.def
      COMMAND "${CMAKE_DLLTOOL}" ${kill_at} --input-def ${dll}.def --dllname ${dll}.dll
              --output-delaylib lib${dll}-delay.a
      WORKING_DIRECTORY "${dir}"
      DEPENDS "${IMPORT_LIBRARY_${dll}}" "${CMAKE_SOURCE_DIR}/cmake/import-def.sh"
      VERBATIM)
    add_custom_target(delay-import-${dll} DEPENDS "${library}")
  endif()
  set(${out_var} "${library}" PARENT_SCOPE)
endfunction()

# target_delay_load(<program> <dll>...): links the program so that it loads
# these DLLs when first called, and enters their table in its data directory
# (cmake/set-delay-import-directory.py), where tools look for it.
# The program's sources call these DLLs' functions through the library's
# thunks: each slot of the table first points at its thunk's loading half, and
# 32-bit ld keeps a thunk only when code calls it, not when code calls through
# the slot as dllimport would. Windows' headers leave dllimport out of a DLL's
# declarations when _<DLL>_ is defined (_COMDLG32_, _SHELL32_, _ADVAPI32_,
# _OLE32_).
function(target_delay_load name)
  foreach(dll ${ARGN})
    delay_import_library(${dll} library)
    add_dependencies(${name} delay-import-${dll})
    target_link_libraries(${name} PRIVATE "${library}")
    string(TOUPPER "_${dll}_" declared_without_dllimport)
    target_compile_definitions(${name} PRIVATE ${declared_without_dllimport})
  endforeach()
  set(table_end delay_import_table_end)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(table_end _${table_end})  # 32-bit C names start with "_"
  endif()
  set(map "${CMAKE_CURRENT_BINARY_DIR}/${name}.map")
  target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/DelayImportTableEnd.cpp")
  # Kept although nothing refers to it: --gc-sections would drop it.
  target_link_options(${name} PRIVATE "-Wl,--undefined=${table_end}" "-Wl,-Map=${map}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND "${SYSTEM_PYTHON3}" "${CMAKE_SOURCE_DIR}/cmake/set-delay-import-directory.py" "$<TARGET_FILE:${name}>" "${map}"
    VERBATIM)
endfunction()

# Helpers that keep the per-folder CMake files short: a folder's sources are found by globbing,
# so adding a file needs no CMake change.

set(BRIVONA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# brivona_precompile(<target> <set>)
# Parses the headers most units of <target> include once, in a precompiled header: <set> is one of
# cmake/pch/ (core, gui, widgets, tests, tests_headless). Each set includes only what the target links.
# The first target of a set builds its header; every later one uses that very file, so a set is
# parsed once per build, not once per library or test program. (The compiler checks that a shared
# header suits the unit and parses the set itself where not: -Winvalid-pch says so in the log.)
function(brivona_precompile target set)
  get_property(owner GLOBAL PROPERTY BRIVONA_PCH_OWNER_${set})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h)
    set_property(GLOBAL PROPERTY BRIVONA_PCH_OWNER_${set} ${target})
  endif()
endfunction()

# brivona_library(<target> <folder> [HEADLESS] [PCH <set>] [EXCLUDE <subfolder>...])
# A static library from every .cpp/.h below <folder> (relative to src/). HEADLESS marks a library
# that links no widgets: the tests of its folder get a main without a QApplication and link only it.
function(brivona_library target folder)
  cmake_parse_arguments(ARG "HEADLESS" "PCH" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${folder}/${ex}/")
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    # Written only when missing, so a new configure does not force a relink of everything.
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// no sources yet\n")
    endif()
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${BRIVONA_WARNINGS})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON BRIVONA_HEADLESS ${ARG_HEADLESS})
  if(ARG_PCH)
    brivona_precompile(${target} ${ARG_PCH})
  endif()
endfunction()

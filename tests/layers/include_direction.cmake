# Checks that every include between the folders of src/ points down the layers (src/ never
# includes testing/, the tests' doubles), and that no file of the tree includes through "../".
#   cmake -DROOT=<source tree> -P include_direction.cmake
# A folder may include its own headers and those of folders of a lower rank; folders of the
# same rank never include each other. The table is the one in docs/architecture.md.
set(rank_model 0)
set(rank_dumps 1)
set(rank_view 1)
set(rank_files 2)
set(rank_analysis 2)
set(rank_annotations 3)
set(rank_turnfiles 3)
set(rank_generation 4)
set(rank_history 5)
set(rank_render 5)
set(rank_surface 6)
set(rank_cli 7)
set(rank_ui 7)
# Up to this rank the code is the standard library's alone (and SQLite's in history).
set(last_rank_without_qt 5)

if(NOT ROOT)
  message(FATAL_ERROR "include_direction.cmake needs -DROOT=<source tree>")
endif()

set(problems)

# The quoted and angled includes of one file, as "quoted:name" or "angled:name".
function(read_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  set(found)
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*\"([^\"]*)\"")
      list(APPEND found "quoted:${CMAKE_MATCH_1}")
    elseif(line MATCHES "include[ \t]*<([^>]*)>")
      list(APPEND found "angled:${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every source of src/: its includes of other folders must point down.
file(GLOB_RECURSE layer_files RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
foreach(relative IN LISTS layer_files)
  string(REGEX MATCH "^[^/]+" folder ${relative})
  if(NOT DEFINED rank_${folder})
    list(APPEND problems "src/${relative}: folder ${folder} has no place in the layers")
    continue()
  endif()
  read_includes(${ROOT}/src/${relative} includes)
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[a-z]+:" "" name ${include})
    if(include MATCHES "^angled:Q" AND rank_${folder} LESS_EQUAL last_rank_without_qt)
      list(APPEND problems "src/${relative} includes <${name}>: ${folder} is built without Qt")
    endif()
    if(NOT include MATCHES "^quoted:([^/]+)/")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    if(target STREQUAL folder)
      continue()
    endif()
    if(NOT DEFINED rank_${target})
      list(APPEND problems "src/${relative} includes ${name}, which is outside the layers")
    elseif(NOT rank_${target} LESS rank_${folder})
      list(APPEND problems "src/${relative} includes ${name}, which points up")
    endif()
  endforeach()
endforeach()

# Nothing anywhere includes through a parent folder.
file(GLOB_RECURSE all_files RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/testing/*.h ${ROOT}/testing/*.cpp
  ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp
  ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
foreach(relative IN LISTS all_files)
  # The fixtures of this check include through ../ on purpose.
  if(relative MATCHES "^tests/data/")
    continue()
  endif()
  read_includes(${ROOT}/${relative} includes)
  foreach(include IN LISTS includes)
    if(include MATCHES "^[a-z]+:(.*\\.\\./.*)$")
      list(APPEND problems "${relative} includes ${CMAKE_MATCH_1} through a parent folder")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "Includes against the layers:\n${text}")
endif()
list(LENGTH layer_files checked)
message(STATUS "Includes of ${checked} files point down the layers")

# Checks that #include lines point down the layers:
#   cmake -DROOT=<source tree> -P cmake/IncludeDirections.cmake
# Each folder below may include only itself and what its line names (a name without a second part,
# "engine", stands for every folder in it). An engine folder with no line fails, so that a new one
# gets its place. Over the whole of engine/ and services/, no two folders include each other.
cmake_minimum_required(VERSION 3.20)

set(ALLOWED
  "engine/tasks:"
  "engine/core: engine/tasks"
  "engine/storage: engine/core engine/tasks"
  "engine/audio: engine/core engine/tasks"
  "engine/render: engine/core engine/tasks engine/storage"
  "engine/input: engine/core engine/tasks engine/render"
  "engine/ui: engine/core engine/tasks engine/render engine/input"
  "engine/tween: engine/core engine/tasks engine/render engine/input engine/ui"
  "engine/fx: engine/core engine/tasks engine/render engine/input engine/ui engine/tween"
  "services: engine services"
  "game/foundation: engine services"
)

if(NOT ROOT)
  message(FATAL_ERROR "IncludeDirections: give -DROOT=<source tree>")
endif()

# The folder a repository path belongs to: engine/core, services/http, game/foundation, content.
function(folder_of path out)
  if(path MATCHES "^(engine|services|game)/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(path MATCHES "^(content|app)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The allowed list of a folder, and whether it has a line at all.
function(rule_of folder out_allowed out_found)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  foreach(line IN LISTS ALLOWED)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${line}")
    set(key "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" rest)
    if(key STREQUAL folder OR key STREQUAL top)
      separate_arguments(names UNIX_COMMAND "${rest}")
      set(${out_allowed} "${names}" PARENT_SCOPE)
      set(${out_found} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_allowed} "" PARENT_SCOPE)
  set(${out_found} FALSE PARENT_SCOPE)
endfunction()

function(allowed_target target names out)
  foreach(n IN LISTS names)
    if(target STREQUAL n OR target MATCHES "^${n}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp"
  "${ROOT}/services/*.h" "${ROOT}/services/*.cpp"
  "${ROOT}/game/foundation/*.h" "${ROOT}/game/foundation/*.cpp")
list(SORT files)

set(faults "")
set(edges "")
set(unlisted "")
foreach(f IN LISTS files)
  folder_of("${f}" from)
  if(from STREQUAL "")
    continue()
  endif()
  rule_of("${from}" names found)
  if(NOT found)
    if(NOT from IN_LIST unlisted)
      list(APPEND unlisted "${from}")
      string(APPEND faults "  ${from} has no line in the table of allowed directions\n")
    endif()
    continue()
  endif()
  file(STRINGS "${ROOT}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    folder_of("${included}" to)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    if(from MATCHES "^(engine|services)/" AND to MATCHES "^(engine|services)/")
      list(APPEND edges "${from}>${to}")
    endif()
    allowed_target("${to}" "${names}" ok)
    if(NOT ok)
      string(APPEND faults "  ${f} includes ${included}: ${from} may not include ${to}\n")
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES edges)
foreach(e IN LISTS edges)
  string(REPLACE ">" ";" pair "${e}")
  list(GET pair 0 a)
  list(GET pair 1 b)
  if("${b}>${a}" IN_LIST edges AND a STRLESS b)
    string(APPEND faults "  ${a} and ${b} include each other\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that point the wrong way:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "IncludeDirections: ${count} files, every include points down")

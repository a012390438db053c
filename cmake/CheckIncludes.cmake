# Checks every #include under SRC against RULES (written by fd_include_rules):
# a folder may include only the folders of its own module and of the modules it
# depends on, and only the engine layer includes the outside world's libraries.
#   cmake -DRULES=build/include-rules.cmake -DSRC=src -P cmake/CheckIncludes.cmake
#
# Both include forms are read, and a path is resolved the way the compiler
# finds it before its folder is judged: a quoted include first beside the file
# that includes it, then from the source root; `..` is folded away, so
# "../battle/X.h" and "platform/../battle/X.h" count as battle/X.h, and a path
# that climbs out of the source tree is refused outright.
cmake_minimum_required(VERSION 3.25)
if(NOT RULES OR NOT SRC)
  message(FATAL_ERROR "usage: cmake -DRULES=<rules file> -DSRC=<source folder> -P CheckIncludes.cmake")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
include(${RULES})

# The folder a path under the source root lies in: "platform/render/Sprite.h" ->
# platform/render, "battle/X.h" -> battle, "X.h" -> "" (no folder).
function(folder_of path out)
  string(REGEX MATCH "^platform/[^/]+" f "${path}")
  if(NOT f)
    string(REGEX MATCH "^[^/]+" f "${path}")
    if(f STREQUAL path)
      set(f "")
    endif()
  endif()
  set(${out} "${f}" PARENT_SCOPE)
endfunction()

# Where an include lands, relative to SRC ("" when it is not under SRC at all,
# which is every system and library header).
#   form: "\"" or "<"; dir: the including file's folder relative to SRC.
function(resolve form dir path out)
  cmake_path(SET root NORMALIZE "${path}")
  set(result "${root}")
  if(form STREQUAL "\"")
    if(dir)
      cmake_path(SET beside NORMALIZE "${dir}/${path}")
    else()
      set(beside "${root}")
    endif()
    # Beside the file wins when the file is there, or when the path says it is
    # meant relatively ("./x.h", "../x.h").
    if(EXISTS "${SRC}/${beside}" OR path MATCHES "^\\.\\.?/")
      set(result "${beside}")
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(faults 0)
macro(fault text)
  message("${text}")
  math(EXPR faults "${faults} + 1")
endmacro()

foreach(folder ${FD_FOLDERS})
  string(REPLACE "/" "_" key ${folder})
  set(allowed ${FD_ALLOW_${key}})
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.hpp ${SRC}/${folder}/*.inl
                          ${SRC}/${folder}/*.cpp ${SRC}/${folder}/*.cc)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH rel ${SRC} ${f})
    get_filename_component(dir "${rel}" DIRECTORY)
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include(_next)?[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(form "${CMAKE_MATCH_2}")
      set(path "${CMAKE_MATCH_3}")
      resolve("${form}" "${dir}" "${path}" target)
      if(target MATCHES "^\\.\\./" OR target STREQUAL "..")
        if(path MATCHES "(^|/)\\.\\.(/|$)")
          fault("${rel}: ${folder} may not include ${path} (it climbs out of the source tree)")
        endif()
        continue()
      endif()
      if(NOT target STREQUAL path)
        set(shown "${path}, that is ${target},")
      else()
        set(shown "${path}")
      endif()
      folder_of("${target}" to)
      if(to AND to IN_LIST FD_FOLDERS AND NOT to IN_LIST allowed)
        fault("${rel}: ${folder} may not include ${shown} (${to} is not below it)")
      elseif(target MATCHES "^(SDL|SDL2/|box2d/|sqlite3|curl/|jni)" AND NOT folder MATCHES "^platform/")
        fault("${rel}: ${folder} may not include <${target}>; only the engine layer talks to that library")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the module graph (docs/architecture.md)")
endif()

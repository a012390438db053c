set(FD_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

# One static library per group of source folders. Sources are picked up by glob so
# adding a file needs no edit here; dependencies between modules are explicit.
# A module whose folders hold no source yet becomes an interface library, so the
# tree configures while pieces are still being written.
function(fd_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${FD_WARNINGS})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  # The include root comes from fd_include_rules(), once the whole graph is known.
  fd_record(${name} "${M_DIRS}" "${M_DEPS}")
endfunction()

# A test executable per module, its sources mirroring the module's folders under tests/.
function(fd_test name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${FD_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${M_DEPS} fd_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # Games a test runs keep their rasterised pictures in the build folder, never
  # in the user's cache (tests/CMakeLists.txt).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FD_ASSETS=${PROJECT_SOURCE_DIR}/assets"
               ENVIRONMENT_MODIFICATION "FORTRESS_CACHE_DIR=set:${PROJECT_BINARY_DIR}/raster-cache")
endfunction()

# --- The module graph, and the check that every #include follows it ---------
# fd_module and fd_group record which source folders a module holds and what it
# depends on. fd_include_rules() turns that into, for every folder, the folders
# it may include (its own module's and those of everything below it), refuses a
# cycle, gives every module an include root that holds only those folders, and
# runs cmake/CheckIncludes.cmake over src/ before any module is compiled.
function(fd_record name dirs deps)
  set_property(GLOBAL APPEND PROPERTY FD_MODULES ${name})
  set_property(GLOBAL PROPERTY FD_DIRS_${name} "${dirs}")
  set_property(GLOBAL PROPERTY FD_DEPS_${name} "${deps}")
endfunction()

# An interface library standing for a set of modules.
function(fd_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  fd_record(${name} "" "${ARGN}")
endfunction()

# Every module reachable from `name` through the recorded dependencies.
function(fd_closure name out)
  set(seen "")
  set(todo ${name})
  get_property(modules GLOBAL PROPERTY FD_MODULES)
  while(todo)
    list(POP_FRONT todo m)
    get_property(deps GLOBAL PROPERTY FD_DEPS_${m})
    foreach(d ${deps})
      if(d IN_LIST modules AND NOT d IN_LIST seen)
        list(APPEND seen ${d})
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# A module's include root: a folder in the build tree holding a link to each
# source folder the module may include and nothing else, so that a wrong
# include does not even find its header. The platform folder is a real folder
# of links, so "platform/../battle/X.h" cannot step back into the whole tree.
# (Without symbolic links, on a Windows host, every module sees all of src/ and
# only the include check guards the graph.)
function(fd_include_root name allowed)
  if(CMAKE_HOST_WIN32)
    set(root ${PROJECT_SOURCE_DIR}/src)
  else()
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${root})  # links only: removing them leaves the sources alone
    file(MAKE_DIRECTORY ${root}/platform)
    foreach(dir ${allowed})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
    endforeach()
  endif()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()

function(fd_include_rules)
  get_property(modules GLOBAL PROPERTY FD_MODULES)
  set(rules "# Made by fd_include_rules() from the module graph in src/CMakeLists.txt.\n")
  set(folders "")
  set(compiled "")
  foreach(m ${modules})
    fd_closure(${m} below)
    if(m IN_LIST below)
      message(FATAL_ERROR "module ${m} depends on itself through: ${below}")
    endif()
    get_property(own GLOBAL PROPERTY FD_DIRS_${m})
    set(allowed ${own})
    foreach(b ${below})
      get_property(d GLOBAL PROPERTY FD_DIRS_${b})
      list(APPEND allowed ${d})
    endforeach()
    foreach(dir ${own})
      list(APPEND folders ${dir})
      string(REPLACE "/" "_" key ${dir})
      string(APPEND rules "set(FD_ALLOW_${key} \"${allowed}\")\n")
    endforeach()
    if(own)
      fd_include_root(${m} "${allowed}")
      get_target_property(type ${m} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND compiled ${m})
      endif()
    endif()
  endforeach()
  string(APPEND rules "set(FD_FOLDERS \"${folders}\")\n")
  set(file ${PROJECT_BINARY_DIR}/include-rules.cmake)
  file(WRITE ${file} "${rules}")
  set(FD_INCLUDE_RULES ${file} PARENT_SCOPE)
  set_property(GLOBAL PROPERTY FD_INCLUDE_RULES ${file})
  add_custom_target(check_includes ALL
    COMMAND ${CMAKE_COMMAND} -DRULES=${file} -DSRC=${PROJECT_SOURCE_DIR}/src -P ${FD_CHECK_INCLUDES}
    COMMENT "Checking that includes follow the module graph" VERBATIM)
  # Every module waits for the check, so no target that links one (the game,
  # a test, a benchmark) is built against the graph, whichever target is asked for.
  foreach(m ${compiled})
    add_dependencies(${m} check_includes)
  endforeach()
endfunction()

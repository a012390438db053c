# Compiles the game's Java code (the host bridge and the activity) with a
# desktop JDK against the stand-ins in java-stubs/, then reads the compiled
# classes for what the native side looks up by name.
#   cmake -DJAVAC=... -DJAVAP=... -DSRC=<source tree> -DOUT=<folder> -P CompileJava.cmake
if(NOT JAVAC OR NOT EXISTS "${JAVAC}")
  message("SKIPPED: no javac, the Java side is not compiled (tools/install-deps.sh installs default-jdk-headless)")
  return()
endif()

file(GLOB_RECURSE stubs "${SRC}/tests/platform/host/java-stubs/*.java")
set(game "${SRC}/src/platform/host/android/HostBridge.java"
         "${SRC}/android/app/src/main/java/fortress/defence/GameActivity.java")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
# The classes are the test's alone: they go again when it ends, passed or failed.
macro(fail text)
  file(REMOVE_RECURSE "${OUT}")
  message(FATAL_ERROR "${text}")
endmacro()
execute_process(COMMAND "${JAVAC}" --release 11 -encoding UTF-8 -Xlint:all,-options -Werror -d "${OUT}" ${stubs} ${game}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("javac failed:\n${out}")
endif()

# What the native code finds by name: the static field of the player class and
# the bridge's native methods with their JNI descriptors.
function(expect class text)
  execute_process(COMMAND "${JAVAP}" -p -s -cp "${OUT}" ${class} RESULT_VARIABLE rc OUTPUT_VARIABLE listing ERROR_VARIABLE listing)
  string(FIND "${listing}" "${text}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    fail("${class} lacks \"${text}\":\n${listing}")
  endif()
endfunction()
if(JAVAP AND EXISTS "${JAVAP}")
  expect(fortress.defence.GameActivity "public static android.app.Activity currentActivity;\n    descriptor: Landroid/app/Activity;")
  expect(platform.host.HostBridge "static native void nativeInit(java.lang.Class<?>);\n    descriptor: (Ljava/lang/Class;)V")
  expect(platform.host.HostBridge
         "static native void nativeSendMessage(java.lang.String, java.lang.String, java.lang.String);\n    descriptor: (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
  expect(platform.host.HostBridge "static native void nativeSetSafeArea(int, int, int, int);\n    descriptor: (IIII)V")
endif()
file(REMOVE_RECURSE "${OUT}")
message("compiled: ${game}")

# minigames_add_test(NAME SOURCES a.cpp ... LIBS x ... [LABELS l ...])
# One GoogleTest executable, every test registered with ctest.
function(minigames_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    minigames_warnings(${name})
    set(props)
    if(ARG_LABELS)
        set(props PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${props})
endfunction()

# MINIGAMES_BINARY_COMMAND: what the tests start the desktop binary by. Cross-built, it is a script
# that runs the binary under the emulator: a test running under emulation that starts another arm64
# program hands it to the kernel, which cannot run it.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(MINIGAMES_BINARY_COMMAND ${CMAKE_BINARY_DIR}/minigames-emulated)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    file(GENERATE OUTPUT ${MINIGAMES_BINARY_COMMAND}
        CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:minigames>\" \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
else()
    set(MINIGAMES_BINARY_COMMAND $<TARGET_FILE:minigames>)
endif()

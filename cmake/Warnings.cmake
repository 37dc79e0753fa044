# One place for the warning flags of every target, and for the flags that keep its results the
# same on every processor.
option(MINIGAMES_WERROR "Treat warnings as errors" OFF)

function(minigames_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wshadow -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Wold-style-cast -Wconversion)
    # Clang's -Wconversion also takes in the sign conversions, which GCC's leaves out for C++: keep
    # the two compilers' sets alike.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE -Wno-sign-conversion)
    endif()
    # Replays, bots and tests rest on exact float results. GCC for arm64 fuses a * b + c into one
    # fused multiply-add by default, which rounds once where x86-64 rounds twice: never contract.
    target_compile_options(${target} PRIVATE -ffp-contract=off)
    if(MINIGAMES_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

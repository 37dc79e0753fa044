# One place for the warning flags of every target.
option(MINIGAMES_WERROR "Treat warnings as errors" OFF)

function(minigames_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(MINIGAMES_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

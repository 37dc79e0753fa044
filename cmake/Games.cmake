# minigames_add_game(<code> [LIBS <library>...]) adds the game of the folder it is called from:
# game_<code>_screens from the start, pause and end screens beside that folder's CMakeLists.txt, on
# the framework, and game_<code> from mainGame/, on its screens, utils and the LIBS given. The shell
# links every game added this way.
function(minigames_add_game code)
    cmake_parse_arguments(GAME "" "" "LIBS" ${ARGN})
    file(GLOB screen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(game_${code}_screens STATIC ${screen_sources})
    target_link_libraries(game_${code}_screens PUBLIC gui_base)
    minigames_warnings(game_${code}_screens)

    file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/mainGame/*.cpp)
    add_library(game_${code} STATIC ${game_sources})
    target_link_libraries(game_${code} PUBLIC game_${code}_screens utils ${GAME_LIBS})
    minigames_warnings(game_${code})
    set_property(GLOBAL APPEND PROPERTY MINIGAMES_GAMES game_${code})
endfunction()

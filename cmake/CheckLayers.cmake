# Fails when a source includes a header of a layer above its own, which would let the folders of
# the core or of the window code grow into an include cycle again.
# Run: cmake -DSOURCE_DIR=<repo> -P cmake/CheckLayers.cmake
#
# Each folder names the folders it may include besides itself. The core's layers, bottom to top:
# settings, text, tables, web, lists, the subjects (keywords, kwdb, research, sitepop, reports),
# history (the dated snapshots of look-ups), app.
cmake_minimum_required(VERSION 3.25)
set(allowed_settings "")
set(allowed_text settings)
set(allowed_tables settings text)
set(allowed_web settings text tables)
set(allowed_lists settings text tables web)
set(allowed_keywords settings text tables lists)
set(allowed_kwdb settings text tables lists)
set(allowed_research settings text tables web lists keywords)
set(allowed_sitepop settings text tables web lists keywords research)
set(allowed_reports settings text tables lists research)
set(allowed_history settings text tables web lists keywords research)
set(allowed_app settings text tables web lists keywords kwdb research sitepop reports history)

# The window code (src/gui) includes the core freely; its own layers, bottom to top: widgets
# (controls and dialogs of no subject), lists (the list control and its dialogs), the views of a
# subject (keywords, kwdb, views), app (the main window that puts them together).
set(allowed_gui_widgets "")
set(allowed_gui_lists widgets)
set(allowed_gui_keywords widgets lists)
set(allowed_gui_kwdb widgets lists)
set(allowed_gui_views widgets lists)
set(allowed_gui_app widgets lists keywords kwdb views)

if(NOT SOURCE_DIR)
    set(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
endif()

set(failures "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(source ${sources})
    string(REGEX MATCH "^([a-z]+)/([a-z]+)/" _ "${source}")
    set(library ${CMAKE_MATCH_1})
    set(folder ${CMAKE_MATCH_2})
    file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^#include \"")
    foreach(line ${includes})
        string(REGEX MATCH "^#include \"([a-z]+)/([a-z]+)/" _ "${line}")
        set(target_library ${CMAKE_MATCH_1})
        set(target_folder ${CMAKE_MATCH_2})
        if("${target_library}" STREQUAL "")
            continue()
        endif()
        if(library STREQUAL "core" AND NOT target_library STREQUAL "core")
            list(APPEND failures "${source}: the core includes ${target_library}: ${line}")
        elseif(library STREQUAL "core" AND NOT target_folder STREQUAL folder)
            if(NOT DEFINED allowed_${folder})
                list(APPEND failures "${source}: core/${folder} is in no layer")
            elseif(NOT target_folder IN_LIST allowed_${folder})
                list(APPEND failures "${source}: core/${folder} may not include core/${target_folder}: ${line}")
            endif()
        elseif(library STREQUAL "gui" AND target_library STREQUAL "gui" AND NOT target_folder STREQUAL folder)
            if(NOT DEFINED allowed_gui_${folder})
                list(APPEND failures "${source}: gui/${folder} is in no layer")
            elseif(NOT target_folder IN_LIST allowed_gui_${folder})
                list(APPEND failures "${source}: gui/${folder} may not include gui/${target_folder}: ${line}")
            endif()
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes across layers:\n${text}")
endif()
message(STATUS "layers: no include goes up a layer")

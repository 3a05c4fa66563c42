# Game code never sees SDL, Box2D or nlohmann-json: neither a file under
# src/game nor any engine header it includes may include them. Run by ctest:
#   cmake -DSOURCE_DIR=... -DCXX=... -DWORK_DIR=... -P check_game_includes.cmake
set(forbidden "(nlohmann|box2d|SDL2?)/|SDL[_a-z]*\\.h")

file(GLOB_RECURSE game_files "${SOURCE_DIR}/src/game/*.h" "${SOURCE_DIR}/src/game/*.cpp")
set(included "")
set(failures "")
foreach(file ${game_files})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "[<\"](${forbidden})")
      list(APPEND failures "${file}: ${line}")
    endif()
    if(line MATCHES "\"((platform|game)/[^\"]+\\.h)\"")
      list(APPEND included "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

# Everything the game includes, in one translation unit; the compiler lists
# every header it reaches.
list(REMOVE_DUPLICATES included)
list(SORT included)
set(unit "")
foreach(header ${included})
  string(APPEND unit "#include \"${header}\"\n")
endforeach()
file(WRITE "${WORK_DIR}/game_includes.cpp" "${unit}")
execute_process(
  COMMAND "${CXX}" -std=c++20 -I "${SOURCE_DIR}/src" -M "${WORK_DIR}/game_includes.cpp"
  OUTPUT_VARIABLE deps ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game's headers do not compile on their own:\n${errors}")
endif()
string(REGEX MATCHALL "[^ \t\r\n\\\\]*(${forbidden})[^ \t\r\n\\\\]*" reached "${deps}")
list(REMOVE_DUPLICATES reached)
list(SUBLIST reached 0 5 reached)  # the first few say enough
foreach(header ${reached})
  list(APPEND failures "reached through the engine's headers: ${header}")
endforeach()

if(failures)
  list(REMOVE_DUPLICATES failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "game code must not see SDL, Box2D or nlohmann-json:\n${text}")
endif()
list(LENGTH included count)
message(STATUS "${count} headers included by game code; none reaches SDL, Box2D or nlohmann-json")

# The season statistics of the whole Atlantic record: goal 5 ms for the table the window shows,
# 30 ms for the whole `vkquery seasons` process.
if(TARGET vkquery)
  vk_add_bench(NAME season_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/season_bench.cpp
    LIBS vk_analyses)
  target_compile_definitions(season_bench PRIVATE VK_BASINS_DIR="${CMAKE_BINARY_DIR}/basins"
    VKQUERY_PATH="$<TARGET_FILE:vkquery>")
  add_dependencies(season_bench basin_atlantic vkquery)
endif()

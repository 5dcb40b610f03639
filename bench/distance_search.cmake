# The distance search over the whole Atlantic atlas: goal at most 2 ms a search in the program;
# the whole vkquery near process at most 30 ms.
if(TARGET vkquery)
  vk_add_bench(NAME distance_search_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/distance_search_bench.cpp
    LIBS vk_selection vk_atlas)
  target_compile_definitions(distance_search_bench PRIVATE VKQUERY_PATH="$<TARGET_FILE:vkquery>"
    VK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(distance_search_bench vkquery basin_atlantic)
endif()

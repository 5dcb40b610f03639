# The distance search over the whole Atlantic atlas: goal at most 2 ms a search in the program;
# the whole vkquery near process at most 30 ms.
vk_add_basin_bench(NAME distance_search_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/distance_search_bench.cpp
  LIBS vk_selection vk_atlas)

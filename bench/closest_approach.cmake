# The closest-approach view of a distance selection of 200 Atlantic storms: ordering, the lines,
# TEMP3.DAT written and read back and the list filled; goal 20 ms.
vk_add_bench(NAME closest_approach_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/closest_approach_bench.cpp
  LIBS vk_listing vk_selection vk_atlas vk_forms vk_hurdat2)

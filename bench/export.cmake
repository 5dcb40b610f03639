# Every Atlantic storm and fix exported: goals 1 s to a GeoPackage, 0.5 s to GeoJSON; one season
# to KML, without a goal.
vk_add_bench(NAME export_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/export_bench.cpp
  LIBS vk_export vk_atlas)
target_compile_definitions(export_bench PRIVATE VK_BASINS_DIR="${CMAKE_BINARY_DIR}/basins")
add_dependencies(export_bench basin_atlantic)

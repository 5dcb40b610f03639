# The climatology chart of an Atlantic place from the key to the drawn page: goal 10 ms; the whole
# `vkquery landfalls --country "United States"` process: goal 50 ms.
if(TARGET vkquery)
  vk_add_bench(NAME climatology_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/climatology_bench.cpp
    LIBS vk_analyses)
  target_compile_definitions(climatology_bench PRIVATE VK_BASINS_DIR="${CMAKE_BINARY_DIR}/basins"
    VKQUERY_PATH="$<TARGET_FILE:vkquery>")
  add_dependencies(climatology_bench basin_atlantic vkquery)
endif()

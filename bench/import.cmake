# Importing the full Atlantic HURDAT2 file: goal under 0.3 s and 50 MB peak on one core for the
# database; the storm atlas written with it has its own goals (atlas.cmake). The database alone
# (BM_ImportAtlanticDatabase): goal 50 ms.
vk_add_bench(NAME import_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/import_bench.cpp
  LIBS vk_hurdat2)

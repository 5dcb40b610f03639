# Map-picture decoding: our decoder against giflib's on the same 640 x 480 picture.
vk_add_bench(NAME gif_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/gif_bench.cpp LIBS vk_charts GIF::GIF)

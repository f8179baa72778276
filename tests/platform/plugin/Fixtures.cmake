# Songs made to order with FFmpeg's command line. Included by the tests and by the benchmarks, which
# may be built without the tests.
if(NOT TARGET vexlo_song_fixture)
  add_library(vexlo_song_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/SongFixture.cpp)
  target_include_directories(vexlo_song_fixture PUBLIC ${CMAKE_CURRENT_LIST_DIR})
endif()
